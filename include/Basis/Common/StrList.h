#pragma once

#include <QString>
#include <QStringList>

// An indexed list of the parts of a text split at a separator. Empty parts are kept, so the
// positions of the parts stay those of the text (a field left blank stays a blank item).
class CStrList
{
public:
    CStrList();
    CStrList(const QString &text, const QString &separator);
    virtual ~CStrList();

    // Drops the previous items and splits `text` at every occurrence of `separator` (case
    // matters). An empty separator occurs nowhere, so the whole text becomes the one item.
    int Extract(const QString &text, const QString &separator);

    // The item at `index`, or an empty text when the index is out of range.
    QString operator[](int index) const;
    int Count() const;

private:
    QStringList m_items;
};
