#pragma once

#include <QString>
#include <QWidget>

namespace platform {

// A view that a collection view shows for one element and reuses for others: cells, section
// headers and footers. The collection view owns it and moves it in and out of its reuse queue.
class CollectionReusableView : public QWidget
{
    Q_OBJECT

public:
    explicit CollectionReusableView(QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }

    // Called when the view is taken from the reuse queue, before it is handed out again.
    virtual void prepareForReuse() { }

    // The size the view needs at this width: its height-for-width when its layout has one,
    // otherwise its size hint's height.
    QSize systemLayoutSizeFitting(int width) const;

private:
    friend class CollectionView;
    QString m_reuseIdentifier;
};

} // namespace platform
