#pragma once

#include <QLineEdit>

namespace platform {

// The text field of a search bar. Its placeholder starts a little after the caret, so that the
// caret of an empty field blinks in front of the placeholder rather than over its first letter.
class SearchField : public QLineEdit
{
    Q_OBJECT

public:
    explicit SearchField(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void hideOwnPlaceholder();

    QColor m_placeholderColor;
};

} // namespace platform
