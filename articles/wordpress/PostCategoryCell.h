#pragma once

#include "listkit/records/WPCategory.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>

class QLabel;

// One chip of the category strip: the category's name over a two-colour gradient in a rounded
// container, as wide as the name needs and as tall as the strip.
class PostCategoryCell : public platform::CollectionViewCell
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("WordpressCategoryCell");
    static constexpr int cornerRadius = 6;

    explicit PostCategoryCell(QWidget *parent = nullptr);

    std::shared_ptr<WPCategory> category() const { return m_category; }
    // Stores the category; a present one fills the caption with its name, unchanged.
    void setCategory(const std::shared_ptr<WPCategory> &category);

    QLabel *captionLabel() const { return m_captionLabel; }
    // The rounded area the gradient fills, inside the chip's margins.
    QRect containerRect() const;

    // The width the caption needs, rounded up to a whole point (the height is the strip's).
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_captionLabel;
    std::shared_ptr<WPCategory> m_category;
};
