/*
 * Builds the view in code: a plain widget painted white, which needs WA_StyledBackground for its
 * style sheet, with an animating spinner centred.
 */
#include "app/LoadingViewController.h"

#include "platform/ui/ActivityIndicatorView.h"

#include <QVBoxLayout>

void LoadingViewController::loadView()
{
    auto *view = new QWidget;
    view->setAttribute(Qt::WA_StyledBackground);
    view->setStyleSheet(QStringLiteral("background: white;"));
    auto *column = new QVBoxLayout(view);
    auto *spinner = new platform::ActivityIndicatorView(view);
    spinner->startAnimating();
    column->addWidget(spinner, 0, Qt::AlignCenter);
    setView(view);
}
