#pragma once

#include "platform/ui/ImageView.h"

#include <QList>
#include <memory>

// Ties a view's height to its width: height = width x multiplier. Of the constraints a view
// holds, the one with the highest priority counts.
struct AspectRatioConstraint
{
    double multiplier = 1;
    int priority = 1000;
};

// An image view that can keep its height proportional to its image.
class ImageView : public platform::ImageView
{
    Q_OBJECT

public:
    explicit ImageView(QWidget *parent = nullptr);

    // The constraint updateAspectRatio made last.
    std::shared_ptr<AspectRatioConstraint> aspectRatio;

    // Replaces the aspect constraint with one for the current image (none without an image).
    void updateAspectRatio();

    void addConstraint(const std::shared_ptr<AspectRatioConstraint> &constraint);
    void removeConstraint(const std::shared_ptr<AspectRatioConstraint> &constraint);
    QList<std::shared_ptr<AspectRatioConstraint>> constraints() const { return m_constraints; }
    // Call after changing a held constraint's values.
    void constraintsChanged();

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

private:
    std::shared_ptr<AspectRatioConstraint> strongestConstraint() const;

    QList<std::shared_ptr<AspectRatioConstraint>> m_constraints;
};
