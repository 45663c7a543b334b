/*
 * Builds the modal's frame: a black style-sheet background, a vertical content layout inset to
 * clear the status bar and safe area, and a first row whose trailing stretch keeps the close
 * button for screen at the left.
 */
#include "platform/ui/FullScreenModalView.h"

#include "platform/ui/OverlayButton.h"
#include "platform/ui/ScreenMetrics.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace platform {

FullScreenModalView::FullScreenModalView(ViewController *screen)
    : m_content(new QVBoxLayout(this))
{
    setObjectName(u"fullScreenModal"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#fullScreenModal{background:black;}"_s);
    const QMarginsF safeArea = ScreenMetrics::safeAreaInsets();
    // The top margin takes the larger of the status bar height and the safe area's top; fractional
    // insets are truncated to whole pixels.
    m_content->setContentsMargins(0, int(qMax(ScreenMetrics::statusBarHeight(), safeArea.top())), 0,
                                  int(safeArea.bottom()));
    m_content->setSpacing(0);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 8, 12, 8);
    bar->addWidget(closeButton(screen, this));
    bar->addStretch();
    m_content->addLayout(bar);
}

} // namespace platform
