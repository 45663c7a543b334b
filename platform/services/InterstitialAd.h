#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

class FullScreenContentDelegate;
class ViewController;

// Stand-in for a loaded full-screen ad: presenting it lays a labelled test ad over the whole
// window, which stays until the user closes it (its close button, or a key that goes back).
class InterstitialAd : public QObject
{
    Q_OBJECT

public:
    explicit InterstitialAd(QObject *parent = nullptr);
    ~InterstitialAd() override;

    // The delegate owns the ad (its parent), so it outlives it.
    void setFullScreenContentDelegate(FullScreenContentDelegate *delegate) { m_delegate = delegate; }
    FullScreenContentDelegate *fullScreenContentDelegate() const { return m_delegate; }

    void present(ViewController *root);
    bool isPresented() const { return m_overlay != nullptr; }
    // What the ad's close button and the keys that go back do.
    void close();

private:
    FullScreenContentDelegate *m_delegate = nullptr;
    QPointer<QWidget> m_overlay;
};

} // namespace platform
