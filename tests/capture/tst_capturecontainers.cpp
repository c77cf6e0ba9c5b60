#include "capture/Containers.h"

#include <QtTest>

#include <vector>

namespace {

void *Item(intptr_t v)
{
    return reinterpret_cast<void *>(v);
}

intptr_t Value(void *item)
{
    return reinterpret_cast<intptr_t>(item);
}

int Ascending(void *item, void *key, void *)
{
    return int(Value(item) - Value(key)) > 0 ? -1 : (Value(item) == Value(key) ? 0 : 1);
}

int Equal(void *item, void *key, void *)
{
    return Value(item) == Value(key) ? 0 : 1;
}

void Record(void *item, void *context)
{
    static_cast<std::vector<intptr_t> *>(context)->push_back(Value(item));
}

bool Collect(void *item, void *a, void *, void *)
{
    static_cast<std::vector<intptr_t> *>(a)->push_back(Value(item));
    return true;
}

bool CopyOut(void *item, void *a, void *)
{
    *static_cast<intptr_t *>(a) = Value(item);
    return true;
}

std::vector<intptr_t> Items(CListEx &list)
{
    std::vector<intptr_t> out;
    list.Traverse(Collect, &out, nullptr, nullptr);
    return out;
}

} // namespace

class TestCaptureContainers : public QObject
{
    Q_OBJECT

private slots:
    void limits_data();
    void limits();
    void orderedAdd();
    void queueOrder();
    void freeCallback();
    void copyAndExecute();
    void hashTable();
    void primesAndHash();
};

void TestCaptureContainers::limits_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("accepted");
    QTest::newRow("max 2") << 2 << 2;
    QTest::newRow("max 0") << 0 << 5;
    QTest::newRow("max -1") << -1 << 5;
}

void TestCaptureContainers::limits()
{
    QFETCH(int, max);
    QFETCH(int, accepted);
    CListEx list;
    QVERIFY(!list.Push(Item(1), false));
    QVERIFY(list.Open(max, nullptr, false, nullptr));
    int n = 0;
    for (int i = 0; i < 5; ++i)
        n += list.Push(Item(i + 1), false) ? 1 : 0;
    QCOMPARE(n, accepted);
    QCOMPARE(list.Count(), accepted);
    CListEx waiting;
    QVERIFY(!waiting.Open(0, nullptr, true, nullptr));
    QVERIFY(!waiting.Push(Item(1), false));
}

void TestCaptureContainers::orderedAdd()
{
    CLockList list;
    QVERIFY(list.Open(0, nullptr, false, nullptr));
    for (intptr_t v : {5, 1, 3, 9})
        QVERIFY(list.Add(Ascending, Item(v), nullptr));
    QVERIFY(!list.Add(Ascending, Item(3), nullptr));
    QCOMPARE(Items(list), (std::vector<intptr_t> {1, 3, 5, 9}));
    QCOMPARE(Value(list.Remove(Equal, Item(5), nullptr)), intptr_t(5));
    QVERIFY(!list.Remove(Equal, Item(5), nullptr));
    QCOMPARE(Value(list.Find(Equal, Item(9), nullptr)), intptr_t(9));
    QCOMPARE(list.Count(), 3);
}

void TestCaptureContainers::queueOrder()
{
    CLockQueue queue;
    QVERIFY(queue.Open(0, nullptr, false, nullptr));
    for (intptr_t v : {1, 2, 3})
        QVERIFY(queue.Push(Item(v)));
    QCOMPARE(Value(queue.Peek(false)), intptr_t(1));
    QCOMPARE(Value(queue.Pop(true)), intptr_t(1));
    QCOMPARE(Value(queue.Pop(false)), intptr_t(2));
    QCOMPARE(Value(queue.Pop(false)), intptr_t(3));
    QVERIFY(!queue.Pop(true));
    QCOMPARE(queue.Count(), 0);
}

void TestCaptureContainers::freeCallback()
{
    std::vector<intptr_t> freed;
    {
        CListEx list;
        QVERIFY(list.Open(0, Record, false, &freed));
        for (intptr_t v : {1, 2, 3, 4})
            QVERIFY(list.Push(Item(v), false));
        QCOMPARE(Value(list.Pop(false)), intptr_t(4));
        QCOMPARE(Value(list.Remove(Equal, Item(1), nullptr)), intptr_t(1));
        QVERIFY(freed.empty());
        QVERIFY(list.Clear());
        QCOMPARE(freed, (std::vector<intptr_t> {2, 3}));
        QCOMPARE(list.Count(), 0);
        QVERIFY(!list.Peek(false));
        QVERIFY(list.Push(Item(7), true));
    }
    // The destructor hands over what is left.
    QCOMPARE(freed, (std::vector<intptr_t> {2, 3, 7}));
}

void TestCaptureContainers::copyAndExecute()
{
    CListEx list;
    QVERIFY(list.Open(0, nullptr, false, nullptr));
    QVERIFY(list.Push(Item(42), false));
    intptr_t out = 0;
    QVERIFY(list.Copy(0, CopyOut, &out, nullptr));
    QCOMPARE(out, intptr_t(42));
    out = 0;
    QVERIFY(!list.Copy(1, CopyOut, &out, nullptr));
    QVERIFY(!list.Copy(-1, CopyOut, &out, nullptr));
    QCOMPARE(out, intptr_t(0));
    auto store = [](void *item, void *a, void *, void *) {
        *static_cast<intptr_t *>(a) = Value(item) * 2;
        return true;
    };
    QVERIFY(list.Execute(Equal, Item(42), nullptr, store, &out, nullptr, nullptr));
    QCOMPARE(out, intptr_t(84));
    QVERIFY(!list.Execute(Equal, Item(5), nullptr, store, &out, nullptr, nullptr));
    // Walking past either end reaches a sentinel whose item is null.
    QCOMPARE(Value(list.Peek(list.MoveToHead())), intptr_t(42));
    QVERIFY(!list.Peek(list.MoveToNext(list.MoveToHead())));
    QVERIFY(!list.Peek(list.MoveToPrev(list.MoveToTail())));
}

void TestCaptureContainers::hashTable()
{
    std::vector<intptr_t> freed;
    CHashTable table;
    QVERIFY(!table.Add(0, Equal, Item(1), nullptr));
    QVERIFY(!table.Open(4, Record, &freed));
    QVERIFY(!table.Open(6, Record, &freed));
    QVERIFY(table.Open(7, Record, &freed));
    QCOMPARE(table.BucketCount(), 7);
    QVERIFY(table.Add(3, Equal, Item(10), nullptr));
    QVERIFY(table.Add(3, Equal, Item(11), nullptr));
    QVERIFY(!table.Add(3, Equal, Item(11), nullptr));
    QVERIFY(table.Add(6, Equal, Item(12), nullptr));
    for (int bad : {-1, 7, 100}) {
        QVERIFY(!table.Add(bad, Equal, Item(1), nullptr));
        QVERIFY(!table.Find(bad, Equal, Item(1), nullptr));
        QVERIFY(!table.Traverse(bad, Collect, &freed, nullptr, nullptr));
        QVERIFY(!table.Lock(bad));
        QCOMPARE(table.Count(bad), -1);
    }
    QCOMPARE(table.Count(3), 2);
    QCOMPARE(Value(table.Find(3, Equal, Item(11), nullptr)), intptr_t(11));
    QVERIFY(!table.Find(4, Equal, Item(11), nullptr));
    QCOMPARE(Value(table.Remove(6, Equal, Item(12), nullptr)), intptr_t(12));
    std::vector<intptr_t> seen;
    QVERIFY(table.Traverse(Collect, &seen, nullptr, nullptr));
    QCOMPARE(seen, (std::vector<intptr_t> {10, 11}));
    QVERIFY(table.Lock(3));
    QVERIFY(table.Unlock(3));
    table.Close();
    QCOMPARE(freed, (std::vector<intptr_t> {10, 11}));
    QVERIFY(!table.Clear());
    QVERIFY(table.Open(1, nullptr, nullptr));
}

void TestCaptureContainers::primesAndHash()
{
    const std::vector<std::pair<int, bool>> primes {
        {-3, false}, {0, false}, {1, false},  {2, true},   {3, true},     {4, false},        {5, true},
        {6, false},  {9, false}, {25, false}, {49, false}, {10007, true}, {2147483647, true}};
    for (const auto &p : primes)
        QVERIFY2(CHashTable::IsPrime(p.first) == p.second, qPrintable(QString::number(p.first)));
    QCOMPARE(CHashTable::GetPrime(0), 2);
    QCOMPARE(CHashTable::GetPrime(24), 29);
    QCOMPARE(CHashTable::GetPrime(10000), 10007);
    QCOMPARE(CHashTable::GetPrime(2147483647), -1);
    const unsigned char a[] = {0x41, 0x42};
    QCOMPARE(CHashTable::Hash(a, 1), 65ul);
    QCOMPARE(CHashTable::Hash(a, 2), 1106ul);
    QCOMPARE(CHashTable::Hash(a, 0), 0ul);
    QCOMPARE(CHashTable::Hash(a, 2, 7), 1106ul % 7);
}

QTEST_GUILESS_MAIN(TestCaptureContainers)
#include "tst_capturecontainers.moc"
