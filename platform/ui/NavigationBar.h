#pragma once

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;

namespace platform {

class BackButton;
class BarButtonItem;
class ElidingLabel;
class NavigationItem;

// The bar at the top of a navigation stack: a back button, the top screen's buttons on either
// side and its title (or title view) in the middle. Its look is one appearance (opaque or
// transparent background, title colour) plus a tint for the buttons.
class NavigationBar : public QWidget
{
    Q_OBJECT

public:
    enum class Style { Default, Black };

    struct Appearance
    {
        bool transparent = false;
        QColor backgroundColor = Qt::white;
        QColor titleColor = Qt::black;
        friend bool operator==(const Appearance &, const Appearance &) = default;
    };

    explicit NavigationBar(QWidget *parent = nullptr);

    Appearance appearance() const { return m_appearance; }
    void setAppearance(const Appearance &appearance);
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor &color);
    QColor barTintColor() const { return m_barTintColor; }
    void setBarTintColor(const QColor &color) { m_barTintColor = color; }
    Style barStyle() const { return m_barStyle; }
    void setBarStyle(Style style) { m_barStyle = style; }
    bool prefersLargeTitles() const { return m_prefersLargeTitles; }
    void setPrefersLargeTitles(bool prefers);
    // The bar prefers large titles and the shown item does not refuse them.
    bool showsLargeTitle() const;
    // The hairline under an opaque bar.
    bool isShadowHidden() const { return m_shadowHidden; }
    void setShadowHidden(bool hidden);

    // Shows item's buttons and title; a null backTitle means no back button.
    void showItem(NavigationItem *item, const QString &title, const QString &backTitle);
    QString title() const;
    bool isBackButtonShown() const;
    // The button that shows item while it is in the bar; null otherwise. Left items stand in their
    // order from the left edge; right items from the right edge, the first one outermost.
    QWidget *buttonOf(const BarButtonItem *item) const { return m_buttons.value(item); }
    void triggerBack() { Q_EMIT backRequested(); }

    QSize sizeHint() const override;

Q_SIGNALS:
    void backRequested();

protected:
    // Runs after every move or resize of the bar; subclasses place what they lay around it.
    virtual void layoutSubviews() { }
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void fillSide(QHBoxLayout *side, const QList<BarButtonItem *> &items);
    void applyColors();

    Appearance m_appearance;
    QColor m_tintColor = Qt::black;
    QColor m_barTintColor = Qt::white;
    Style m_barStyle = Style::Default;
    bool m_prefersLargeTitles = false;
    bool m_shadowHidden = false;

    QPointer<NavigationItem> m_item;
    QString m_title;
    QString m_backTitle;
    QPointer<QWidget> m_titleView;
    QHash<const BarButtonItem *, QWidget *> m_buttons;

    QGridLayout *m_grid;
    BackButton *m_backButton;
    QHBoxLayout *m_left;
    QHBoxLayout *m_right;
    ElidingLabel *m_titleLabel;
    ElidingLabel *m_largeTitleLabel;
};

} // namespace platform
