#pragma once

#include <QString>
#include <QToolButton>

namespace platform {

// A navigation bar's back button: an arrow and the previous screen's title. Where the bar leaves it
// less room than the title needs, it shows "Back" instead, then the arrow alone, so that it never
// runs under the bar's other items. It asks for the whole title's width but takes less.
class BackButton : public QToolButton
{
    Q_OBJECT

public:
    explicit BackButton(QWidget *parent = nullptr);

    // The previous screen's title; an empty one shows "Back".
    void setTitle(const QString &title);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // What the button can show, from the whole title to the arrow alone.
    QStringList texts() const;
    QSize sizeFor(const QString &text) const;
    // The longest text that fits the button's width.
    void fitText();

    QString m_title;
};

} // namespace platform
