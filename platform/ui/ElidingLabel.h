#pragma once

#include <QLabel>

namespace platform {

// A one-line plain-text label that ends with an ellipsis where its text is wider than the label,
// rather than cutting it mid-letter; it asks for the whole text's width but takes less.
class ElidingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget *parent = nullptr);

    // The whole text; text() is what shows.
    QString fullText() const { return m_fullText; }
    void setFullText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void elide();

    QString m_fullText;
};

} // namespace platform
