/*
 * Starts a bare application whose only window is a label listing the configuration's sections and
 * their items. The parser reports to the label as its delegate, so the label shows either the
 * parsed list or the parse error.
 */
#include "app/ConfigParser.h"
#include "app/Config.h"

#include <QApplication>
#include <QLabel>

namespace {

// Shows the loaded drawer entries until the real screens take over.
class ConfigPreview : public QLabel, public ConfigParserDelegate
{
public:
    ConfigPreview()
    {
        setAlignment(Qt::AlignCenter);
        setTextFormat(Qt::PlainText);
        // The size of a phone screen in portrait, as in the app's own window.
        resize(390, 844);
    }

    void configParserDidFail(const QString &error) override { setText(error); }
    void configParserDidParseSections(const QList<Section> &sections) override
    {
        QStringList lines;
        for (const Section &section : sections) {
            // A section or item without a name still takes a line, left empty; each item is
            // indented two spaces under its section.
            lines << section.name.value_or(QString());
            for (const Item &item : section.items.value_or(QList<Item>()))
                lines << QStringLiteral("  ") + item.name.value_or(QString());
        }
        setText(lines.join(u'\n'));
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ContentApp"));
    QApplication::setApplicationName(QStringLiteral("ContentApp"));

    ConfigPreview preview;
    auto *parser = new ConfigParser(&preview);
    parser->setDelegate(&preview);
    parser->parseConfig(Config::configUrl());
    preview.show();
    return application.exec();
}
