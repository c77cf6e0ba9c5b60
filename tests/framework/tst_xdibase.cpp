/*
 * Checks how a live-camera object turns PTZ and trigger records into calls of its On… overrides
 * and writes the answer back into the record's result field. A recording subclass answers with a
 * number built from a constant and a field of the record, so one comparison shows both which
 * override ran and that it saw the right record. Its list of names shows the order of the calls,
 * and an empty list shows that a record was turned away before any override ran. Each test makes
 * its own object, so no calls carry over.
 */
#include "Framework/XDIBase.h"

#include <QTest>

namespace {

// A live object that records which On… operation the base dispatched to.
class RecordingLive : public CXDILiveCamera
{
public:
    QStringList calls;

    bool Connect(const QString &) override { return false; }
    void Disconnect() override { }
    bool IsConnected() override { return false; }
    bool OpenStream(const QString &) override { return false; }
    void CloseStream(const QString &) override { }
    void CloseStreamAll(const QString &) override { }
    bool IsStreamOpened(const QString &) override { return false; }
    bool ToggleRelay(const QString &) override { return false; }
    bool GetChannelStatus(const QString &, QString *) override { return false; }
    bool ToggleManualRecording(const QString &) override { return false; }
    unsigned int *GetStreamName(unsigned long long) override { return nullptr; }
    // The tens name the operation and the units echo the record: direction 3 answers 13. This
    // stays readable only while the tests use field values below 10.
    int OnPTZPanTilt(_XDIPTZPANTILT *action) override { return note("pantilt", 10 + action->direction); }
    int OnPTZPreset(_XDIPTZPRESET *action) override { return note("preset", 20 + action->preset); }
    int OnPTZPresetSet(_XDIPTZPRESET *action) override { return note("presetset", 30 + action->preset); }
    int OnPTZTour(_XDIPTZTOUR *action) override { return note("tour", 40 + action->tour); }
    int OnPTZAux(_XDIPTZAUX *action) override { return note("aux", 50 + action->aux); }
    int OnManualTrigger(_XDITRIGGERBASE *trigger) override
    {
        // A product needs both fields to arrive intact: 6 and 7 give 42.
        return note("trigger", trigger->value1 * trigger->value2);
    }

private:
    int note(const char *name, int result)
    {
        calls << QString::fromLatin1(name);
        return result;
    }
};

} // namespace

class tst_XDIBase : public QObject
{
    Q_OBJECT

private slots:
    void doPTZActionDispatchesByActionType();
    void doPTZActionOfAnUnknownTypeWritesZero();
    void doPTZActionRefusesARecordShorterThanItsType();
    void setPTZActionStoresPresetsOnly();
    void doPTZActionsRunsTheListInOrder();
    void doManualTriggerStoresTheResult();
    void familiesAnswerTheirKinds();
};

void tst_XDIBase::doPTZActionDispatchesByActionType()
{
    RecordingLive live;
    _XDIPTZPANTILT panTilt;
    panTilt.direction = 3;
    _XDIPTZPRESET preset;
    preset.preset = 4;
    _XDIPTZTOUR tour;
    tour.tour = 5;
    _XDIPTZAUX aux;
    aux.aux = 6;
    QCOMPARE(live.DoPTZAction(&panTilt), 13);
    QCOMPARE(live.DoPTZAction(&preset), 24);
    QCOMPARE(live.DoPTZAction(&tour), 45);
    QCOMPARE(live.DoPTZAction(&aux), 56);
    QCOMPARE(panTilt.result, 13);
    QCOMPARE(aux.result, 56);
    QCOMPARE(live.calls, (QStringList {"pantilt", "preset", "tour", "aux"}));
}

void tst_XDIBase::doPTZActionOfAnUnknownTypeWritesZero()
{
    RecordingLive live;
    _XDIPTZAUX record;
    record.actionType = 5;
    // 99 is neither 0 nor an answer of any override here, so the later 0 must have been written by
    // the dispatch and not left over.
    record.result = 99;
    QCOMPARE(live.DoPTZAction(&record), 0);
    QCOMPARE(record.result, 0);
    QVERIFY(live.calls.isEmpty());
}

void tst_XDIBase::doPTZActionRefusesARecordShorterThanItsType()
{
    // A preset record that claims the pan/tilt type would be read 16 bytes past its end.
    RecordingLive live;
    _XDIPTZPRESET record;
    record.actionType = XDI_PTZ_ACTION_PANTILT;
    QCOMPARE(live.DoPTZAction(&record), 0);
    QVERIFY(live.calls.isEmpty());
}

void tst_XDIBase::setPTZActionStoresPresetsOnly()
{
    RecordingLive live;
    _XDIPTZPANTILT panTilt;
    // A pan/tilt record is valid for DoPTZAction, yet storing it answers 0 without reaching an
    // override.
    QCOMPARE(live.SetPTZAction(&panTilt), 0);
    QVERIFY(live.calls.isEmpty());
    _XDIPTZPRESET preset;
    preset.preset = 2;
    // 32 is 30 + 2 from OnPTZPresetSet; a call that ended in OnPTZPreset would give 22.
    QCOMPARE(live.SetPTZAction(&preset), 32);
    QCOMPARE(preset.result, 32);
    QCOMPARE(live.calls, QStringList {"presetset"});
}

void tst_XDIBase::doPTZActionsRunsTheListInOrder()
{
    RecordingLive live;
    _XDIPTZTOUR tour;
    _XDIPTZPRESET preset;
    _XDIPTZBASE *list[] = {&tour, &preset};
    _XDIPTZACTIONS actions;
    actions.actions = list;
    // The list pointer is already valid here, so it is the count alone that keeps the records from
    // being run.
    actions.count = 0;
    live.DoPTZActions(&actions);
    QVERIFY(live.calls.isEmpty());
    actions.count = 2;
    live.DoPTZActions(&actions);
    QCOMPARE(live.calls, (QStringList {"tour", "preset"}));
    // Neither record had its number set, so 40 + 0 and 20 + 0 also show that the constructors
    // start these fields at zero.
    QCOMPARE(tour.result, 40);
    QCOMPARE(preset.result, 20);
}

void tst_XDIBase::doManualTriggerStoresTheResult()
{
    RecordingLive live;
    _XDITRIGGERBASE trigger;
    trigger.value1 = 6;
    trigger.value2 = 7;
    QCOMPARE(live.DoManualTrigger(&trigger), 42);
    QCOMPARE(trigger.result, 42);
}

void tst_XDIBase::familiesAnswerTheirKinds()
{
    RecordingLive live;
    QCOMPARE(static_cast<CXDIBase &>(live).GetKind(), int(XDI_KIND_LIVE));
}

QTEST_GUILESS_MAIN(tst_XDIBase)
#include "tst_xdibase.moc"
