// Renders the app's SVG icon to the PNG sizes of the desktop's icon theme, at build time:
//   iconrender <icon.svg> <output folder> <icon name> <size>...
// writes <output folder>/<size>x<size>/apps/<icon name>.png for every size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "iconrender: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Text in an icon needs the font database, which needs a GUI application; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 5)
        return fail(u"usage: iconrender <icon.svg> <output folder> <icon name> <size>..."_s);

    QSvgRenderer renderer(arguments.at(1));
    if (!renderer.isValid())
        return fail(u"%1 is no SVG image that can be read"_s.arg(arguments.at(1)));
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);

    const QDir output(arguments.at(2));
    const QString iconName = arguments.at(3);
    for (const QString &sizeText : arguments.mid(4)) {
        bool isNumber = false;
        const int size = sizeText.toInt(&isNumber);
        if (!isNumber || size <= 0)
            return fail(u"%1 is no icon size"_s.arg(sizeText));
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        const QString folder = u"%1x%1/apps"_s.arg(size);
        const QString path = output.filePath(folder + u'/' + iconName + ".png"_L1);
        if (!output.mkpath(folder) || !image.save(path, "PNG"))
            return fail(u"could not write %1"_s.arg(path));
    }
    return 0;
}
