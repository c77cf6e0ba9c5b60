// The records of policies, users and groups where they carry rules of their own.
#include "Policy/Authority.h"
#include "Policy/EventPolicyStruct.h"
#include "Policy/UserGroupStruct.h"

#include <QDataStream>
#include <QTest>

class tst_PolicyRecords : public QObject
{
    Q_OBJECT

private slots:
    void rightsRuleOnABareBitSet_data();
    void rightsRuleOnABareBitSet();
    void authorityTableAndLevelDefaults();
    void groupStreamsOutAndBack();
    void scheduleIsNormalisedToAWholeWeek();
};

void tst_PolicyRecords::rightsRuleOnABareBitSet_data()
{
    QTest::addColumn<quint64>("authority");
    QTest::addColumn<quint64>("bits");
    QTest::addColumn<bool>("granted");
    // 8191 grants the three display bits that no table row names.
    for (quint64 bit : {1ull, 64ull, 1024ull, 2048ull, 4096ull})
        QTest::addRow("8191 grants %llu", bit) << quint64(8191) << bit << true;
    QTest::newRow("0 grants nothing") << quint64(0) << quint64(1) << false;
    QTest::newRow("0 and a mask of all") << quint64(0) << quint64(8191) << false;
    QTest::newRow("a mask of all for any right") << quint64(4) << quint64(8191) << true;
    QTest::newRow("its own bit") << quint64(1 | 32) << quint64(32) << true;
    QTest::newRow("another bit") << quint64(1 | 32) << quint64(2) << false;
    QTest::newRow("2047 lacks the event displays") << quint64(2047) << quint64(2048) << false;
}

void tst_PolicyRecords::rightsRuleOnABareBitSet()
{
    QFETCH(quint64, authority);
    QFETCH(quint64, bits);
    QFETCH(bool, granted);
    QCOMPARE(HasAuthority(authority, bits), granted);
}

void tst_PolicyRecords::authorityTableAndLevelDefaults()
{
    quint64 all = 0;
    for (const tagAuthorityStruct &entry : AuthorityTable) {
        QVERIFY(!(all & entry.bit));
        all |= entry.bit;
        QCOMPARE(FindAuthority(entry.bit), &entry);
    }
    QCOMPARE(all, quint64(1023));
    QCOMPARE(QLatin1String(FindAuthority(8)->name), QLatin1String("Emergency Recording"));
    QCOMPARE(QLatin1String(FindAuthority(512)->description), QLatin1String("Using log backup"));
    QVERIFY(!FindAuthority(1024));
    QVERIFY(!FindAuthority(3));

    QCOMPARE(LevelDefaultAuthority(0), quint64(8191));
    QCOMPARE(LevelDefaultAuthority(1), quint64(1055));
    QCOMPARE(LevelDefaultAuthority(999), quint64(0));
    QCOMPARE(tagUserGroupStruct().permission_level, 0);
}

void tst_PolicyRecords::groupStreamsOutAndBack()
{
    tagUserGroupStruct group;
    group.guid = QStringLiteral("{g}");
    group.user_group_index = 12;
    group.user_group_name = QStringLiteral("Night crew");
    group.permission_level = 1;
    group.authority = 1055;
    group.allow_device = QStringLiteral("3,7,12");
    group.allow_favorite = QStringLiteral("2");
    group.allow_device_group = QStringLiteral(",5");
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << group;
    }
    // The guid comes first: 4 bytes of length, then "{g}" in UTF-16.
    QCOMPARE(bytes.left(10).toHex(), QByteArray("00000006007b0067007d"));
    tagUserGroupStruct read;
    QDataStream in(bytes);
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(read.guid, group.guid);
    QCOMPARE(read.user_group_index, 12);
    QCOMPARE(read.user_group_name, group.user_group_name);
    QCOMPARE(read.permission_level, 1);
    QCOMPARE(read.authority, quint64(1055));
    QCOMPARE(read.allow_device, group.allow_device);
    QCOMPARE(read.allow_favorite, group.allow_favorite);
    QCOMPARE(read.allow_device_group, group.allow_device_group);

    QDataStream cut(bytes.left(bytes.size() - 3));
    tagUserGroupStruct partial;
    cut >> partial;
    QCOMPARE(cut.status(), QDataStream::ReadPastEnd);
}

// A stored schedule may lack days or hours; the editor indexes all 7 x 24 of them.
void tst_PolicyRecords::scheduleIsNormalisedToAWholeWeek()
{
    tagEventPolicyScheduleStruct schedule;
    QVERIFY(schedule.IsOn(7, 23));
    QVERIFY(!schedule.IsOn(8, 0));
    QVERIFY(!schedule.IsOn(1, 24));
    schedule.day_hours.remove(3);
    schedule.day_hours[5] = {true, false};
    schedule.day_hours[6] << true << true;
    schedule.Normalize();
    QCOMPARE(schedule.day_hours.size(), 7);
    for (int day = 1; day <= 7; ++day)
        QCOMPARE(schedule.day_hours.value(day).size(), 24);
    QVERIFY(!schedule.IsOn(3, 0));
    QVERIFY(schedule.IsOn(5, 0) && !schedule.IsOn(5, 1) && !schedule.IsOn(5, 23));
    QVERIFY(schedule.IsOn(6, 23));
}

QTEST_APPLESS_MAIN(tst_PolicyRecords)
#include "tst_policyrecords.moc"
