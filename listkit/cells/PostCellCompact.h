#pragma once

#include "listkit/cells/ImageView.h"
#include "listkit/cells/PostCell.h"

class QLabel;

// A small rounded image beside the caption and a line below it.
class PostCellCompact : public PostCell
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("PostCellCompact");

    explicit PostCellCompact(QWidget *parent = nullptr);

    QWidget *containerView() const { return m_containerView; }
    ImageView *imageView() const { return m_imageView; }
    QLabel *captionLabel() const { return m_captionLabel; }
    QLabel *commentLabel() const { return m_commentLabel; }
    // The image's height to width; a video lowers its priority to 999.
    std::shared_ptr<AspectRatioConstraint> aspectRatioConstraint() const { return m_aspectRatioConstraint; }

protected:
    void showVideo(const Video &video) override;

private:
    QWidget *m_containerView;
    ImageView *m_imageView;
    QLabel *m_captionLabel;
    QLabel *m_commentLabel;
    std::shared_ptr<AspectRatioConstraint> m_aspectRatioConstraint;
};
