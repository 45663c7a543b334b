#pragma once

#include <QString>
#include <QWidget>

class QTextDocument;

// A label for a short HTML text of the shop (a product's description, its details), as tall as
// its text at the label's width. The HTML is read into a text document that runs no script and
// loads nothing: pictures stay empty and style sheets unread, whether remote, local or packaged;
// links are drawn but lead nowhere. A style block in front of the text styles it.
//
// Laying a long text out is the costly part, and a page settling its geometry passes through
// several widths: the text is laid out once the label's width has settled (in a later turn, or
// when it is drawn), and other widths get an estimate from the last layout until then.
class HtmlTextLabel : public QWidget
{
    Q_OBJECT

public:
    explicit HtmlTextLabel(QWidget *parent = nullptr);

    void setHtml(const QString &html);
    QTextDocument *document() const { return m_document; }
    // The text as read, without its markup.
    QString plainText() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int textWidth() const { return contentsRect().width(); }
    // The text's height at width: exact at the width laid out last, else estimated from it.
    int textHeight(int width) const;
    // Lays the text out at the label's width unless it is so already.
    void layOut();
    void layOutSoon();

    QTextDocument *m_document;
    int m_laidOutWidth = -1;
    int m_laidOutHeight = 0;
    bool m_layoutScheduled = false;
};
