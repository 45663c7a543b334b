/*
 * Builds a two-stop gradient from the configured deep colour at 0 to the bright colour at 1.
 */
#include "app/bars/BackgroundLayer.h"

#include "app/bars/AppColors.h"

platform::GradientLayer BackgroundLayer::colorGradient()
{
    platform::GradientLayer gradient;
    gradient.colors = {AppColors::gradientDeepColor(), AppColors::gradientBrightColor()};
    gradient.locations = {0.0, 1.0};
    return gradient;
}
