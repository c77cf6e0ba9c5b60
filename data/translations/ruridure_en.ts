<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>REZEZIVED2::AboutDlg</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::MainPanel</name>
    <message>
        <source>Invalid User ID or Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program UnLock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program Lock</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::TitlebarEx</name>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UnLock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid User ID or Password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ruridure</name>
    <message>
        <source>The skin library %1 cannot be loaded: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialization of Data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialization of Modules...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialization of GUI...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialization of Internal Process...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to exit the program?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want unlock?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RuridureClass</name>
    <message>
        <source>Ruridure</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UI::QProgramLockLogin</name>
    <message>
        <source>Program Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please Insert your ID or Password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UI::QProgramLogin</name>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOG OUT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please Insert your ID or Password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UI::QSplashDialog</name>
    <message>
        <source>Initialization...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application already running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ruridure cannot start</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
