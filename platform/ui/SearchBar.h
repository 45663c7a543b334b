#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QLineEdit;
class QToolButton;

namespace platform {

// A search field for a navigation bar's title view. The keyboard's search key (Return) emits
// searchButtonClicked, the bar's own cancel button (when shown) and Escape emit
// cancelButtonClicked. `alpha` is an animatable property so that screens can fade the bar in and out.
class SearchBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal alpha READ alpha WRITE setAlpha)

public:
    // Minimal: no frame around the bar, only the field.
    enum class Style { Default, Minimal };

    explicit SearchBar(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    QString placeholder() const;
    void setPlaceholder(const QString &placeholder);

    Style style() const { return m_style; }
    void setStyle(Style style);
    void setTextFieldBackground(const QColor &color);
    void setShowsCancelButton(bool shows);
    bool showsCancelButton() const;

    qreal alpha() const;
    void setAlpha(qreal alpha);

    // Keyboard focus: the field takes it, or gives it up.
    void becomeFirstResponder();
    void resignFirstResponder();
    bool isFirstResponder() const;

    QLineEdit *textField() const { return m_field; }

Q_SIGNALS:
    void searchButtonClicked();
    void cancelButtonClicked();
    void textChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyFieldStyle();

    QLineEdit *m_field;
    QToolButton *m_cancel;
    QGraphicsOpacityEffect *m_opacity;
    Style m_style = Style::Default;
    QColor m_fieldBackground;
};

} // namespace platform
