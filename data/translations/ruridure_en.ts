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
</TS>
