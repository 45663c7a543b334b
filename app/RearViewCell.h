#pragma once

#include "platform/ui/TableViewCell.h"

#include <QColor>

// The highlight of the chosen drawer entry.
QColor selectedRowColor();

// One drawer menu row: light text, a tinted selection and no image left over from an earlier row.
class RearViewCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("Cell");

    explicit RearViewCell(QWidget *parent = nullptr);

    void prepareForReuse() override;
};
