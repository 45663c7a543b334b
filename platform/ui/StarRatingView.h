#pragma once

#include <QColor>
#include <QWidget>

namespace platform {

// A rating shown as five stars: whole stars filled, the next one filled in part (3.5 fills three
// and a half), the rest drawn empty. Ratings outside 0 to 5 are drawn at the nearer end.
class StarRatingView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int starCount = 5;

    explicit StarRatingView(QWidget *parent = nullptr);

    double rating() const { return m_rating; }
    // What is drawn: the rating held within 0 to 5; not a number counts as 0.
    double shownRating() const;
    void setRating(double rating);

    void setStarSize(int pixels);
    void setColors(const QColor &filled, const QColor &empty);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int spacing() const { return m_starSize / 6; }

    double m_rating = 0;
    int m_starSize = 18;
    QColor m_filled{0xff, 0x9f, 0x0a};
    QColor m_empty{0xd1, 0xd1, 0xd6};
};

} // namespace platform
