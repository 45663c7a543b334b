/*
 * Ties an image view's height to its width through a list of shared aspect constraints. Layouts
 * ask heightForWidth, which uses the highest-priority constraint, and every add, remove or value
 * change calls updateGeometry so the layout asks again.
 */
#include "listkit/cells/ImageView.h"

#include <cmath>

ImageView::ImageView(QWidget *parent)
    : platform::ImageView(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without height-for-width on the policy, layouts never consult heightForWidth.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ImageView::updateAspectRatio()
{
    if (aspectRatio)
        removeConstraint(aspectRatio);
    const QImage current = image();
    if (current.isNull() || current.width() == 0)
        return;
    aspectRatio = std::make_shared<AspectRatioConstraint>();
    // Example: a 300x200 image gives multiplier 0.667, so a 150-wide view is 100 high.
    aspectRatio->multiplier = double(current.height()) / double(current.width());
    addConstraint(aspectRatio);
}

void ImageView::addConstraint(const std::shared_ptr<AspectRatioConstraint> &constraint)
{
    m_constraints.append(constraint);
    constraintsChanged();
}

void ImageView::removeConstraint(const std::shared_ptr<AspectRatioConstraint> &constraint)
{
    m_constraints.removeAll(constraint);
    constraintsChanged();
}

void ImageView::constraintsChanged()
{
    updateGeometry();
}

std::shared_ptr<AspectRatioConstraint> ImageView::strongestConstraint() const
{
    std::shared_ptr<AspectRatioConstraint> strongest;
    for (const auto &constraint : m_constraints) {
        // The strict comparison means that, of equal priorities, the earliest-added constraint
        // wins.
        if (!strongest || constraint->priority > strongest->priority)
            strongest = constraint;
    }
    return strongest;
}

bool ImageView::hasHeightForWidth() const
{
    return !m_constraints.isEmpty();
}

int ImageView::heightForWidth(int width) const
{
    const auto constraint = strongestConstraint();
    return constraint ? int(std::lround(width * constraint->multiplier)) : -1;
}
