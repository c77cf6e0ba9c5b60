#pragma once

#include <QTimeEdit>

// A time field that wraps, where stepping the minutes or seconds past either end carries into the
// hour or the minute.
class VxTimeEdit : public QTimeEdit
{
    Q_OBJECT

public:
    explicit VxTimeEdit(QWidget *parent = nullptr);

    void stepBy(int steps) override;
};
