#pragma once

#include "listkit/cells/PostCell.h"

class QLabel;

// Text only: the caption and a line below it (date or audio line).
class PostCellText : public PostCell
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("PostCellText");

    explicit PostCellText(QWidget *parent = nullptr);

    QLabel *captionLabel() const { return m_captionLabel; }
    QWidget *containerView() const { return m_containerView; }
    QLabel *commentLabel() const { return m_commentLabel; }

private:
    QLabel *m_captionLabel;
    QWidget *m_containerView;
    QLabel *m_commentLabel;
};
