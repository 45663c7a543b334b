#pragma once

#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

namespace platform {

// One row of a table view: an image view and a text label on a background colour. The table
// view owns it, hands it out by reuse identifier and calls prepareForReuse before it comes back.
class TableViewCell : public QWidget
{
    Q_OBJECT

public:
    explicit TableViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    virtual void prepareForReuse() { }

    QLabel *textLabel() const { return m_textLabel; }
    QLabel *imageView() const { return m_imageView; }
    // The image beside the text; a null icon hides the image view.
    void setImage(const QIcon &image);
    QIcon image() const { return m_image; }

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);

    // Shown behind the content while the row is selected; the cell takes ownership.
    void setSelectedBackgroundView(QWidget *view);
    QWidget *selectedBackgroundView() const { return m_selectedBackgroundView; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    void setShowsSeparator(bool shows);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_reuseIdentifier;
    QLabel *m_textLabel;
    QLabel *m_imageView;
    QIcon m_image;
    QColor m_backgroundColor = Qt::transparent;
    QPointer<QWidget> m_selectedBackgroundView;
    bool m_selected = false;
    bool m_showsSeparator = true;
};

} // namespace platform
