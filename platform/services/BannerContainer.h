#pragma once

#include "platform/ui/ViewController.h"

#include <QPointer>

class QLabel;

namespace platform {

// Stand-in for the banner container: it holds the app's root screen above a strip where the
// banner ad would be, and shows a labelled test banner there.
class BannerContainer : public ViewController
{
    Q_OBJECT

public:
    static constexpr int bannerHeight = 50;

    explicit BannerContainer(QObject *parent = nullptr);

    void setAdUnitId(const QString &adUnitId) { m_adUnitId = adUnitId; }
    QString adUnitId() const { return m_adUnitId; }
    void start(ViewController *content);
    ViewController *contentViewController() const { return m_content; }

protected:
    void loadView() override;
    void viewDidLayoutSubviews() override;

private:
    void embedContent();

    QString m_adUnitId;
    QPointer<ViewController> m_content;
    QPointer<QLabel> m_banner;
};

} // namespace platform
