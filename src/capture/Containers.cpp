#include "Containers.h"

#include <QMutexLocker>

#include <cstdint>
#include <vector>

CDSItem::CDSItem(CDSItem *next, CDSItem *prev, void *item)
    : m_pItem(item)
    , m_pNext(next)
    , m_pPrev(prev)
{
    if (prev)
        prev->m_pNext = this;
    if (next)
        next->m_pPrev = this;
}

// --- CBaseDS ---

CBaseDS::~CBaseDS() = default;

bool CBaseDS::Open(int max, DSFreeFunc freeFunc, void *context)
{
    m_nMax = max;
    m_pFree = freeFunc;
    m_pContext = context;
    m_nCount = 0;
    m_bOpened = true;
    return true;
}

void CBaseDS::Close()
{
    m_bOpened = false;
    m_nMax = -1;
    m_nCount = 0;
    m_pFree = nullptr;
    m_pContext = nullptr;
}

// --- CListEx ---

CListEx::CListEx()
{
    ResetSentinels();
}

CListEx::~CListEx()
{
    CListEx::Clear();
    CBaseDS::Close();
}

void CListEx::ResetSentinels()
{
    m_head.m_pItem = nullptr;
    m_tail.m_pItem = nullptr;
    m_head.m_pNext = m_head.m_pPrev = &m_tail;
    m_tail.m_pNext = m_tail.m_pPrev = &m_head;
}

bool CListEx::Open(int max, DSFreeFunc freeFunc, bool wait, void *context)
{
    CBaseDS::Open(max, freeFunc, context);
    if (wait && m_nWait == 0) {
        CBaseDS::Close();
        return false;
    }
    return true;
}

void CListEx::Close()
{
    Clear();
    ResetSentinels();
    m_nWait = 0;
    CBaseDS::Close();
}

bool CListEx::Push(void *item, bool front)
{
    if (!m_bOpened || Full())
        return false;
    if (front)
        new CDSItem(m_head.m_pNext, &m_head, item);
    else
        new CDSItem(&m_tail, m_tail.m_pPrev, item);
    ++m_nCount;
    return true;
}

bool CListEx::Add(CDSItem *next, CDSItem *prev, void *item)
{
    if (!m_bOpened || !next || !prev)
        return false;
    new CDSItem(next, prev, item);
    ++m_nCount;
    return true;
}

bool CListEx::Add(DSCompareFunc compare, void *item, void *keyContext)
{
    if (!m_bOpened || Full())
        return false;
    CDSItem *node = m_head.m_pNext;
    if (compare) {
        for (; node != &m_tail; node = node->m_pNext) {
            const int r = compare(node->m_pItem, item, keyContext);
            if (r == 0)
                return false;
            if (r < 0)
                break;
        }
    } else {
        node = &m_tail;
    }
    new CDSItem(node, node->m_pPrev, item);
    ++m_nCount;
    return true;
}

void *CListEx::Remove(CDSItem *node)
{
    if (!node || node == &m_head || node == &m_tail)
        return nullptr;
    node->m_pPrev->m_pNext = node->m_pNext;
    node->m_pNext->m_pPrev = node->m_pPrev;
    void *item = node->m_pItem;
    delete node;
    if (m_nCount > 0)
        --m_nCount;
    return item;
}

void *CListEx::Pop(bool)
{
    return m_nCount > 0 ? Remove(m_tail.m_pPrev) : nullptr;
}

void *CListEx::Peek(bool)
{
    return m_nCount > 0 ? m_tail.m_pPrev->m_pItem : nullptr;
}

CDSItem *CListEx::Search(DSCompareFunc compare, void *key, void *keyContext)
{
    if (!compare)
        return nullptr;
    for (CDSItem *node = m_head.m_pNext; node != &m_tail; node = node->m_pNext) {
        const int r = compare(node->m_pItem, key, keyContext);
        if (r == 0)
            return node;
        if (r < 0)
            break;
    }
    return nullptr;
}

void *CListEx::Remove(DSCompareFunc compare, void *key, void *keyContext)
{
    return Remove(Search(compare, key, keyContext));
}

void *CListEx::Find(DSCompareFunc compare, void *key, void *keyContext)
{
    CDSItem *node = Search(compare, key, keyContext);
    return node ? node->m_pItem : nullptr;
}

bool CListEx::Execute(DSCompareFunc compare, void *key, void *keyContext, DSActionFunc action, void *a, void *b,
                      void *c)
{
    CDSItem *node = Search(compare, key, keyContext);
    return node && action ? action(node->m_pItem, a, b, c) : false;
}

bool CListEx::Traverse(DSVisitFunc visitor, void *a, void *b, void *c)
{
    if (!visitor)
        return false;
    for (CDSItem *node = m_head.m_pNext; node != &m_tail;) {
        CDSItem *next = node->m_pNext;
        if (!visitor(node->m_pItem, a, b, c))
            return false;
        node = next;
    }
    return true;
}

bool CListEx::Clear()
{
    for (CDSItem *node = m_head.m_pNext; node != &m_tail;) {
        CDSItem *next = node->m_pNext;
        if (m_pFree)
            m_pFree(node->m_pItem, m_pContext);
        delete node;
        node = next;
    }
    m_nCount = 0;
    ResetSentinels();
    return true;
}

bool CListEx::Copy(int index, DSCopyFunc copy, void *a, void *b)
{
    if (!copy || index < 0 || index >= m_nCount)
        return false;
    CDSItem *node = m_head.m_pNext;
    for (int i = 0; i < index && node != &m_tail; ++i)
        node = node->m_pNext;
    return node != &m_tail && copy(node->m_pItem, a, b);
}

// --- CLockList ---

CLockList::~CLockList()
{
    CLockList::Clear();
}

bool CLockList::Push(void *item, bool front)
{
    QMutexLocker lock(&m_lock);
    return CListEx::Push(item, front);
}

void *CLockList::Pop(bool wait)
{
    QMutexLocker lock(&m_lock);
    return CListEx::Pop(wait);
}

void *CLockList::Peek(bool wait)
{
    QMutexLocker lock(&m_lock);
    return CListEx::Peek(wait);
}

bool CLockList::Add(DSCompareFunc compare, void *item, void *keyContext)
{
    QMutexLocker lock(&m_lock);
    return CListEx::Add(compare, item, keyContext);
}

void *CLockList::Remove(DSCompareFunc compare, void *key, void *keyContext)
{
    QMutexLocker lock(&m_lock);
    return CListEx::Remove(compare, key, keyContext);
}

bool CLockList::Clear()
{
    QMutexLocker lock(&m_lock);
    return CListEx::Clear();
}

void *CLockList::Find(DSCompareFunc compare, void *key, void *keyContext)
{
    QMutexLocker lock(&m_lock);
    return CListEx::Find(compare, key, keyContext);
}

bool CLockList::Execute(DSCompareFunc compare, void *key, void *keyContext, DSActionFunc action, void *a, void *b,
                        void *c)
{
    QMutexLocker lock(&m_lock);
    return CListEx::Execute(compare, key, keyContext, action, a, b, c);
}

bool CLockList::Traverse(DSVisitFunc visitor, void *a, void *b, void *c)
{
    QMutexLocker lock(&m_lock);
    return CListEx::Traverse(visitor, a, b, c);
}

bool CLockList::Copy(int index, DSCopyFunc copy, void *a, void *b)
{
    QMutexLocker lock(&m_lock);
    return CListEx::Copy(index, copy, a, b);
}

// --- CLockQueue ---

CLockQueue::~CLockQueue()
{
    Close();
}

bool CLockQueue::Push(void *item)
{
    QMutexLocker lock(&m_lock);
    return CListEx::Push(item, true);
}

void *CLockQueue::Pop(bool wait)
{
    if (wait)
        Wait();
    QMutexLocker lock(&m_lock);
    return CListEx::Pop(wait);
}

void *CLockQueue::Peek(bool wait)
{
    if (wait)
        Wait();
    QMutexLocker lock(&m_lock);
    return CListEx::Peek(wait);
}

// --- CHashTable ---

CHashTable::~CHashTable()
{
    Close();
}

bool CHashTable::Open(int n, DSFreeFunc freeFunc, void *context)
{
    if (m_nBuckets > 0 || !(n == 1 || IsPrime(n)))
        return false;
    m_pLocks = new QMutex[size_t(n)];
    m_pLists = new CListEx[size_t(n)];
    for (int i = 0; i < n; ++i)
        m_pLists[i].Open(-1, freeFunc, false, context);
    m_nBuckets = n;
    m_pFree = freeFunc;
    m_pContext = context;
    return true;
}

void CHashTable::Close()
{
    Clear();
    delete[] m_pLists;
    delete[] m_pLocks;
    m_pLists = nullptr;
    m_pLocks = nullptr;
    m_nBuckets = 0;
    m_pFree = nullptr;
    m_pContext = nullptr;
}

bool CHashTable::Clear()
{
    if (m_nBuckets <= 0)
        return false;
    // Each item is freed after its bucket's lock is let go: the free routine may wait for
    // something that itself needs the bucket (a device's worker sending a command to the table).
    std::vector<void *> items;
    for (int i = 0; i < m_nBuckets; ++i) {
        TakeAll(i, items);
        if (m_pFree) {
            for (void *item : items)
                m_pFree(item, m_pContext);
        }
    }
    return true;
}

bool CHashTable::TakeAll(int bucket, std::vector<void *> &items)
{
    items.clear();
    if (!Valid(bucket))
        return false;
    QMutexLocker lock(&m_pLocks[bucket]);
    CListEx &list = m_pLists[bucket];
    while (list.Count() > 0)
        items.push_back(list.Remove(list.MoveToHead()));
    return true;
}

bool CHashTable::Add(int bucket, DSCompareFunc compare, void *item, void *keyContext)
{
    if (!Valid(bucket))
        return false;
    QMutexLocker lock(&m_pLocks[bucket]);
    return m_pLists[bucket].Add(compare, item, keyContext);
}

void *CHashTable::Remove(int bucket, DSCompareFunc compare, void *key, void *keyContext)
{
    if (!Valid(bucket))
        return nullptr;
    QMutexLocker lock(&m_pLocks[bucket]);
    return m_pLists[bucket].Remove(compare, key, keyContext);
}

void *CHashTable::Find(int bucket, DSCompareFunc compare, void *key, void *keyContext)
{
    if (!Valid(bucket))
        return nullptr;
    QMutexLocker lock(&m_pLocks[bucket]);
    return m_pLists[bucket].Find(compare, key, keyContext);
}

bool CHashTable::Execute(int bucket, DSCompareFunc compare, void *key, void *keyContext, DSActionFunc action, void *a,
                         void *b, void *c)
{
    if (!Valid(bucket))
        return false;
    QMutexLocker lock(&m_pLocks[bucket]);
    return m_pLists[bucket].Execute(compare, key, keyContext, action, a, b, c);
}

bool CHashTable::Traverse(int bucket, DSVisitFunc visitor, void *a, void *b, void *c)
{
    // The index is checked too: a bucket outside the table does not exist.
    if (!Valid(bucket))
        return false;
    QMutexLocker lock(&m_pLocks[bucket]);
    return m_pLists[bucket].Traverse(visitor, a, b, c);
}

bool CHashTable::Traverse(DSVisitFunc visitor, void *a, void *b, void *c)
{
    if (m_nBuckets <= 0)
        return false;
    for (int i = 0; i < m_nBuckets; ++i)
        m_pLists[i].Traverse(visitor, a, b, c);
    return true;
}

bool CHashTable::Lock(int bucket)
{
    if (!Valid(bucket))
        return false;
    m_pLocks[bucket].lock();
    return true;
}

bool CHashTable::Unlock(int bucket)
{
    if (!Valid(bucket))
        return false;
    m_pLocks[bucket].unlock();
    return true;
}

int CHashTable::Count(int bucket) const
{
    return Valid(bucket) ? m_pLists[bucket].Count() : -1;
}

bool CHashTable::IsPrime(int n)
{
    if (n < 2)
        return false;
    // Divisors up to the square root decide (a bound of n / 2 let 4 pass).
    for (int d = 2; d <= n / d; ++d)
        if (n % d == 0)
            return false;
    return true;
}

int CHashTable::GetPrime(int n)
{
    for (int m = n < 2 ? 2 : n; m <= 2147483646; ++m) {
        if (IsPrime(m))
            return m;
        if (m == 2147483646)
            break;
    }
    return -1;
}

unsigned long CHashTable::Hash(const unsigned char *key, int len)
{
    uint64_t h = 0;
    if (!key)
        return 0;
    for (int i = 0; i < len; ++i) {
        h = (h << 4) + key[i];
        const uint64_t g = h & 0xF0000000ull;
        if (g)
            h ^= g >> 24;
        h &= ~g;
    }
    return static_cast<unsigned long>(h);
}

unsigned long CHashTable::Hash(const unsigned char *key, int len, unsigned long n)
{
    return n ? Hash(key, len) % n : 0;
}
