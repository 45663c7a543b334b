/*
 * Lays a content controller's view out above a fixed-height strip that holds a label. start and
 * loadView may come in either order, because each calls embedContent. It acts only once both the
 * view and the content exist, then lays both out.
 */
#include "platform/services/BannerContainer.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Strings.h"

#include <QLabel>

namespace platform {

BannerContainer::BannerContainer(QObject *parent)
    : ViewController(parent)
{
}

void BannerContainer::start(ViewController *content)
{
    // Held by a QPointer, so content that is deleted leaves it null, and embedContent and layout
    // then skip it.
    m_content = content;
    addChildViewController(content);
    log(m_adUnitId.isEmpty() ? QStringLiteral("Banner: started without an ad unit")
                             : QStringLiteral("Banner: started"));
    embedContent();
}

void BannerContainer::loadView()
{
    auto *container = new QWidget;
    m_banner = new QLabel(Strings::localized(QStringLiteral("test_banner")), container);
    m_banner->setAlignment(Qt::AlignCenter);
    m_banner->setAttribute(Qt::WA_StyledBackground);
    m_banner->setStyleSheet(QStringLiteral("background: #e5e5ea; color: #3c3c43; font-size: 12px;"));
    setView(container);
    embedContent();
}

void BannerContainer::embedContent()
{
    if (!isViewLoaded() || !m_content)
        return;
    m_content->view()->setParent(view());
    m_content->view()->show();
    viewDidLayoutSubviews();
}

void BannerContainer::viewDidLayoutSubviews()
{
    const QRect area = view()->rect();
    // Before loadView makes the label, the content fills the whole area. A 400-high view gives the
    // content 0 to 350 and the strip 350 to 400.
    const int banner = m_banner ? bannerHeight : 0;
    if (m_banner)
        m_banner->setGeometry(0, area.height() - banner, area.width(), banner);
    if (m_content && m_content->isViewLoaded())
        m_content->view()->setGeometry(0, 0, area.width(), area.height() - banner);
}

} // namespace platform
