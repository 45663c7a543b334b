#pragma once

#include <QLabel>
#include <QTextOption>

// A plain-text label that wraps as QLabel does, at word boundaries, and also inside a word too long
// for a line: a long address or an unbroken run of characters from outside never runs past the
// label's edge, nor widens the page around it. Its margins are its contents margins and margin();
// it has no indent. Without word wrap, or without text, it is a QLabel.
class WrappingLabel : public QLabel
{
public:
    explicit WrappingLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool wrapsItself() const;
    QTextOption textOption() const;
    QMargins margins() const;
    // The text laid out in lines of at most width, as the painter lays it out to draw it.
    QSize textSize(int width) const;
    QSize withMargins(QSize textSize) const;
    QSize sizeForWidth(int width) const;
};
