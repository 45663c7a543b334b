#pragma once

#include "listkit/cells/ImageView.h"
#include "listkit/cells/PostCell.h"

class QLabel;

// A rounded image above the caption and a line below it, for horizontal strips of related items.
class PostCellLarge : public PostCell
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("PostCell");

    explicit PostCellLarge(QWidget *parent = nullptr);

    QWidget *containerView() const { return m_containerView; }
    ImageView *imageView() const { return m_imageView; }
    QLabel *captionLabel() const { return m_captionLabel; }
    QLabel *commentLabel() const { return m_commentLabel; }

protected:
    // A track is only stored: these cells have nothing to show of it.
    void showAudio(const SoundCloudSong &) override { }

private:
    QWidget *m_containerView;
    ImageView *m_imageView;
    QLabel *m_captionLabel;
    QLabel *m_commentLabel;
};
