#pragma once

#include "McxExport.h"

#include <QMutex>

#include <vector>

// Intrusive containers of untyped item pointers. A container owns its nodes, never its items,
// except that Clear, Close and the destructor hand each item to the free callback when one is set.
using DSFreeFunc = void (*)(void *item, void *context);
// 0: the item sought; negative: stop (insert before this item); positive: go on.
using DSCompareFunc = int (*)(void *item, void *key, void *keyContext);
using DSVisitFunc = bool (*)(void *item, void *a, void *b, void *c);
using DSActionFunc = bool (*)(void *item, void *a, void *b, void *c);
using DSCopyFunc = bool (*)(void *item, void *a, void *b);

struct MCX_EXPORT CDSItem
{
    CDSItem() = default;
    CDSItem(CDSItem *next, CDSItem *prev, void *item);

    void *m_pItem = nullptr;
    CDSItem *m_pNext = nullptr;
    CDSItem *m_pPrev = nullptr;
};

class MCX_EXPORT CBaseDS
{
public:
    CBaseDS() = default;
    virtual ~CBaseDS();
    CBaseDS(const CBaseDS &) = delete;
    CBaseDS &operator=(const CBaseDS &) = delete;

    virtual bool Open(int max, DSFreeFunc freeFunc, void *context);
    virtual void Close();
    virtual bool Add(DSCompareFunc compare, void *item, void *keyContext) = 0;
    virtual void *Remove(DSCompareFunc compare, void *key, void *keyContext) = 0;
    virtual bool Clear() = 0;
    virtual void *Find(DSCompareFunc compare, void *key, void *keyContext) = 0;
    virtual bool Execute(DSCompareFunc compare, void *key, void *keyContext, DSActionFunc action, void *a, void *b,
                         void *c)
        = 0;
    virtual bool Traverse(DSVisitFunc visitor, void *a, void *b, void *c) = 0;

    int Count() const { return m_nCount; }
    bool IsOpened() const { return m_bOpened; }

protected:
    bool m_bOpened = false;
    int m_nMax = -1;
    int m_nCount = 0;
    void *m_pContext = nullptr;
    DSFreeFunc m_pFree = nullptr;
};

class MCX_EXPORT CListEx : public CBaseDS
{
public:
    CListEx();
    ~CListEx() override;

    using CBaseDS::Open;
    void Close() override;
    bool Add(DSCompareFunc compare, void *item, void *keyContext) override;
    void *Remove(DSCompareFunc compare, void *key, void *keyContext) override;
    bool Clear() override;
    void *Find(DSCompareFunc compare, void *key, void *keyContext) override;
    bool Execute(DSCompareFunc compare, void *key, void *keyContext, DSActionFunc action, void *a, void *b,
                 void *c) override;
    bool Traverse(DSVisitFunc visitor, void *a, void *b, void *c) override;
    // No wait object exists: opening with wait fails.
    virtual bool Open(int max, DSFreeFunc freeFunc, bool wait, void *context);
    virtual bool Push(void *item, bool front);
    virtual void *Pop(bool wait);
    virtual void *Peek(bool wait);
    virtual bool Copy(int index, DSCopyFunc copy, void *a, void *b);

    bool Add(CDSItem *next, CDSItem *prev, void *item);
    bool Wait() { return true; }
    void *Remove(CDSItem *node);
    CDSItem *Search(DSCompareFunc compare, void *key, void *keyContext);
    CDSItem *MoveTo(DSCompareFunc compare, void *key, void *keyContext) { return Search(compare, key, keyContext); }
    CDSItem *MoveToHead() { return m_head.m_pNext; }
    CDSItem *MoveToTail() { return m_tail.m_pPrev; }
    CDSItem *MoveToNext(CDSItem *node) { return node ? node->m_pNext : nullptr; }
    CDSItem *MoveToPrev(CDSItem *node) { return node ? node->m_pPrev : nullptr; }
    void *Peek(CDSItem *node) { return node ? node->m_pItem : nullptr; }

protected:
    void ResetSentinels();
    bool Full() const { return m_nMax > 0 && m_nCount >= m_nMax; }

    CDSItem m_head;
    CDSItem m_tail;
    int m_nWait = 0;
};

class MCX_EXPORT CLockList : public CListEx
{
public:
    ~CLockList() override;
    bool Push(void *item, bool front) override;
    void *Pop(bool wait) override;
    void *Peek(bool wait) override;
    bool Add(DSCompareFunc compare, void *item, void *keyContext) override;
    void *Remove(DSCompareFunc compare, void *key, void *keyContext) override;
    bool Clear() override;
    void *Find(DSCompareFunc compare, void *key, void *keyContext) override;
    bool Execute(DSCompareFunc compare, void *key, void *keyContext, DSActionFunc action, void *a, void *b,
                 void *c) override;
    bool Traverse(DSVisitFunc visitor, void *a, void *b, void *c) override;
    bool Copy(int index, DSCopyFunc copy, void *a, void *b) override;

private:
    QMutex m_lock;
};

class MCX_EXPORT CQueue : public CListEx
{
};

// First in, first out: Push inserts at the front, Pop and Peek take from the back.
class MCX_EXPORT CLockQueue : public CQueue
{
public:
    ~CLockQueue() override;
    using CListEx::Push;
    bool Push(void *item);
    void *Pop(bool wait) override;
    void *Peek(bool wait) override;

private:
    QMutex m_lock;
};

// A table of lists with one lock per bucket.
class MCX_EXPORT CHashTable
{
public:
    CHashTable() = default;
    ~CHashTable();
    CHashTable(const CHashTable &) = delete;
    CHashTable &operator=(const CHashTable &) = delete;

    bool Open(int n, DSFreeFunc freeFunc, void *context);
    // Both hand each item to the free routine outside its bucket's lock.
    void Close();
    bool Clear();
    // Takes every item out of the bucket, in the bucket's order, without freeing any; false for a bad index or a closed
    // table.
    bool TakeAll(int bucket, std::vector<void *> &items);
    bool Add(int bucket, DSCompareFunc compare, void *item, void *keyContext);
    void *Remove(int bucket, DSCompareFunc compare, void *key, void *keyContext);
    void *Find(int bucket, DSCompareFunc compare, void *key, void *keyContext);
    bool Execute(int bucket, DSCompareFunc compare, void *key, void *keyContext, DSActionFunc action, void *a, void *b,
                 void *c);
    bool Traverse(int bucket, DSVisitFunc visitor, void *a, void *b, void *c);
    bool Traverse(DSVisitFunc visitor, void *a, void *b, void *c);
    bool Lock(int bucket);
    bool Unlock(int bucket);
    // -1 for a bad index or a closed table.
    int Count(int bucket) const;
    int BucketCount() const { return m_nBuckets; }

    static bool IsPrime(int n);
    static int GetPrime(int n);
    static unsigned long Hash(const unsigned char *key, int len);
    static unsigned long Hash(const unsigned char *key, int len, unsigned long n);

private:
    bool Valid(int bucket) const { return m_nBuckets > 0 && bucket >= 0 && bucket < m_nBuckets; }

    int m_nBuckets = 0;
    QMutex *m_pLocks = nullptr;
    CListEx *m_pLists = nullptr;
    DSFreeFunc m_pFree = nullptr;
    void *m_pContext = nullptr;
};
