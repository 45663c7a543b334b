#pragma once

#include "app/config/Tab.h"
#include "listkit/cells/ImageView.h"
#include "listkit/cells/PostCell.h"

class QLabel;

// A full-bleed image with the caption and date over its foot. The overview grid shows a
// configuration tab in it instead of a record.
class PostCellImmersive : public PostCell
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("PostCellImmersive");

    explicit PostCellImmersive(QWidget *parent = nullptr);

    ImageView *imageView() const { return m_imageView; }
    QLabel *captionLabel() const { return m_captionLabel; }
    QLabel *dateLabel() const { return m_dateLabel; }

    std::optional<Tab> tab() const { return m_tab; }
    void setTab(std::optional<Tab> tab);

protected:
    // A track is only stored: these cells have nothing to show of it.
    void showAudio(const SoundCloudSong &) override { }
    void resizeEvent(QResizeEvent *event) override;

private:
    ImageView *m_imageView;
    QLabel *m_captionLabel;
    QLabel *m_dateLabel;
    std::optional<Tab> m_tab;
};
