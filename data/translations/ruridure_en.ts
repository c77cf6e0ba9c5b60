<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>QCmnHeaderView</name>
    <message>
        <source>DESCRIBED</source>
        <translation>DESCRIPTION</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::MainPanel</name>
    <message>
        <source>Are you sure you want to last session restore?</source>
        <translation>Do you want to restore the last session?</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::StatusPanel</name>
    <message>
        <source>Connecting</source>
        <translation>Connected</translation>
    </message>
</context>
</TS>
