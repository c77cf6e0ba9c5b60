<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>BookMarkRegisterWidget</name>
    <message>
        <source>Add Bookmark</source>
        <translation>Lesezeichen hinzufügen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Bookmark 1</source>
        <translation>Lesezeichen 1</translation>
    </message>
</context>
<context>
    <name>BookMarkSearchWidget</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>CDlgUpgradeFirmware</name>
    <message>
        <source>Firmware upgrade message</source>
        <translation>Firmware-Aktualisierung</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Upgrade Fail : Not Support Upgrade</source>
        <translation>Aktualisierung fehlgeschlagen : Nicht unterstützt</translation>
    </message>
    <message>
        <source>Upgrade Fail : Invalid Version</source>
        <translation>Aktualisierung fehlgeschlagen : Ungültige Version</translation>
    </message>
    <message>
        <source>Upgrade Fail : Not Enough Space</source>
        <translation>Aktualisierung fehlgeschlagen : Zu wenig Speicher</translation>
    </message>
    <message>
        <source>Upgrade Fail : Disconnect</source>
        <translation>Aktualisierung fehlgeschlagen : Verbindung getrennt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Select Firmware file</source>
        <translation>Firmware-Datei wählen</translation>
    </message>
    <message>
        <source>img files (*.img);; imgAll files (*.*)</source>
        <translation>img-Dateien (*.img);; Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>Upgrade Success</source>
        <translation>Aktualisierung erfolgreich</translation>
    </message>
</context>
<context>
    <name>CEventSearchPage</name>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Bewegung</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Videoverlust</translation>
    </message>
    <message>
        <source>Pin-Interrest</source>
        <translation>Interessenpunkt</translation>
    </message>
    <message>
        <source>Panic</source>
        <translation>Panik</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>Linienerkennung</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>Bereichserkennung</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Abwesenheit</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>Herumlungern</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>Sabotage</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>Personenerkennung</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>Eindringen</translation>
    </message>
    <message>
        <source>All Event</source>
        <translation>Alle Ereignisse</translation>
    </message>
    <message>
        <source>All Ch</source>
        <translation>Alle Kanäle</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>Bitte warten.</translation>
    </message>
    <message>
        <source>Event_</source>
        <translation>Ereignis_</translation>
    </message>
    <message>
        <source>CSV Export</source>
        <translation>CSV-Export</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>The device did not answer the event search.</source>
        <translation>Das Gerät hat auf die Ereignissuche nicht geantwortet.</translation>
    </message>
    <message>
        <source>The device did not answer the request for this page of events.</source>
        <translation>Das Gerät hat auf die Anfrage dieser Ereignisseite nicht geantwortet.</translation>
    </message>
    <message>
        <source>The device did not answer for every page of events: no file was written.</source>
        <translation>Das Gerät hat nicht für jede Ereignisseite geantwortet: Es wurde keine Datei geschrieben.</translation>
    </message>
</context>
<context>
    <name>CSearchPage</name>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Book Mark</source>
        <translation>Lesezeichen</translation>
    </message>
    <message>
        <source>POS Event</source>
        <translation>POS-Ereignis</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>VA Event</source>
        <translation>VA-Ereignis</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>The recorded range of the device is not known yet: tick Start and End to search a period of your own.</source>
        <translation>Der aufgezeichnete Zeitraum des Geräts ist noch nicht bekannt: Markieren Sie Start und Ende, um einen eigenen Zeitraum zu durchsuchen.</translation>
    </message>
</context>
<context>
    <name>ClipExportSetupDlg</name>
    <message>
        <source>Backup Export</source>
        <translation>Sicherungsexport</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Endzeit</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Stream</translation>
    </message>
    <message>
        <source>High Stream</source>
        <translation>Hauptstream</translation>
    </message>
    <message>
        <source>Low Stream</source>
        <translation>Substream</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Viewer</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Video File</source>
        <translation>Videodatei</translation>
    </message>
    <message>
        <source>Enable Hash</source>
        <translation>Hash aktivieren</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>File Size:</source>
        <translation>Dateigröße:</translation>
    </message>
    <message>
        <source>Requesting...</source>
        <translation>Wird abgefragt...</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
</context>
<context>
    <name>CsvFile</name>
    <message>
        <source>The file could not be saved:
%1
%2</source>
        <translation>Die Datei konnte nicht gespeichert werden:
%1
%2</translation>
    </message>
    <message>
        <source>No picture format has that extension.</source>
        <translation>Für diese Dateiendung gibt es kein Bildformat.</translation>
    </message>
</context>
<context>
    <name>DEVICE_INFO</name>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
</context>
<context>
    <name>DecoderChannelAssignDlg</name>
    <message>
        <source>Ch %1</source>
        <translation>Kanal %1</translation>
    </message>
    <message>
        <source>Channel Assign</source>
        <translation>Kanalzuordnung</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>DeviceLog</name>
    <message>
        <source>DEVICE CONNECT</source>
        <translation>GERÄT VERBUNDEN</translation>
    </message>
    <message>
        <source>DEVICE CONNECT FAILED</source>
        <translation>GERÄTEVERBINDUNG FEHLGESCHLAGEN</translation>
    </message>
    <message>
        <source>DEVICE DISCONNECT</source>
        <translation>GERÄT GETRENNT</translation>
    </message>
    <message>
        <source>DEVICE LOGIN</source>
        <translation>GERÄTEANMELDUNG</translation>
    </message>
    <message>
        <source>DEVICE LOGIN FAILED</source>
        <translation>GERÄTEANMELDUNG FEHLGESCHLAGEN</translation>
    </message>
    <message>
        <source>DEVICE EXPORT SUCCESS</source>
        <translation>GERÄTEEXPORT ERFOLGREICH</translation>
    </message>
    <message>
        <source>DEVICE EXPORT FAILED</source>
        <translation>GERÄTEEXPORT FEHLGESCHLAGEN</translation>
    </message>
    <message>
        <source>DEVICE PLAYBACK CONTROL</source>
        <translation>GERÄTE-WIEDERGABESTEUERUNG</translation>
    </message>
    <message>
        <source>DEVICE EMERGENCY RECORD START</source>
        <translation>GERÄT NOTAUFZEICHNUNG START</translation>
    </message>
    <message>
        <source>DEVICE EMERGENCY RECORD STOP</source>
        <translation>GERÄT NOTAUFZEICHNUNG STOPP</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE START</source>
        <translation>GERÄT FIRMWARE-UPDATE START</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE SUCCESS</source>
        <translation>GERÄT FIRMWARE-UPDATE ERFOLGREICH</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE REFUSED</source>
        <translation>GERÄT FIRMWARE-UPDATE ABGELEHNT</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE FAILED</source>
        <translation>GERÄT FIRMWARE-UPDATE FEHLGESCHLAGEN</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE STOP</source>
        <translation>GERÄT FIRMWARE-UPDATE STOPP</translation>
    </message>
</context>
<context>
    <name>DockEventTableView</name>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>GERÄT</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>ZEIT</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Bewegung</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Videoverlust</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>Alarm %1</translation>
    </message>
    <message>
        <source>Trigger %1</source>
        <translation>Auslöser %1</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>HDD Error</source>
        <translation>Festplattenfehler</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>VA-Bewegung</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>Linienerkennung</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>Bereichserkennung</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Abwesenheit</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>Herumlungern</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>Sabotage</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>Personenerkennung</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>Eindringen</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Type : %1&lt;br&gt;Name : %2&lt;br&gt;IP : %3&lt;br&gt;MAC : %4&lt;br&gt;TIME : %5</source>
        <translation>Typ : %1&lt;br&gt;Name : %2&lt;br&gt;IP : %3&lt;br&gt;MAC : %4&lt;br&gt;ZEIT : %5</translation>
    </message>
</context>
<context>
    <name>EventSearchPopupDlg</name>
    <message>
        <source>EventSearch</source>
        <translation>Ereignissuche</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>EventTypeSelectorWidget</name>
    <message>
        <source>All Event</source>
        <translation>Alle Ereignisse</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Bewegung</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Videoverlust</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>On Boot</source>
        <translation>Beim Start</translation>
    </message>
    <message>
        <source>Manual Trigger</source>
        <translation>Manueller Auslöser</translation>
    </message>
    <message>
        <source>Network Loss</source>
        <translation>Netzwerkverlust</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>VA-Bewegung</translation>
    </message>
    <message>
        <source>VA Tracking</source>
        <translation>VA-Verfolgung</translation>
    </message>
    <message>
        <source>VA Cross</source>
        <translation>VA-Überquerung</translation>
    </message>
    <message>
        <source>VA Abandon</source>
        <translation>VA-Zurückgelassen</translation>
    </message>
    <message>
        <source>VA Removal</source>
        <translation>VA-Entfernt</translation>
    </message>
    <message>
        <source>VA Enter</source>
        <translation>VA-Eintreten</translation>
    </message>
    <message>
        <source>VA Face</source>
        <translation>VA Gesicht</translation>
    </message>
    <message>
        <source>VA Zone</source>
        <translation>VA-Zone</translation>
    </message>
    <message>
        <source>VA Mine</source>
        <translation>VA Mine</translation>
    </message>
    <message>
        <source>VA Scene Change</source>
        <translation>VA Szenenwechsel</translation>
    </message>
    <message>
        <source>VA UnFocus</source>
        <translation>VA Unschärfe</translation>
    </message>
    <message>
        <source>VA Alarm</source>
        <translation>VA-Alarm</translation>
    </message>
    <message>
        <source>Tampering</source>
        <translation>Sabotage</translation>
    </message>
    <message>
        <source>VA Line</source>
        <translation>VA-Linie</translation>
    </message>
    <message>
        <source>VA Area</source>
        <translation>VA-Bereich</translation>
    </message>
    <message>
        <source>VA Color</source>
        <translation>VA-Farbe</translation>
    </message>
    <message>
        <source>Radioactivity</source>
        <translation>Radioaktivität</translation>
    </message>
    <message>
        <source>VA Count</source>
        <translation>VA Zählung</translation>
    </message>
    <message>
        <source>VA Exit</source>
        <translation>VA-Verlassen</translation>
    </message>
    <message>
        <source>VA Disappear</source>
        <translation>VA-Verschwinden</translation>
    </message>
    <message>
        <source>VA Absent</source>
        <translation>VA-Abwesenheit</translation>
    </message>
    <message>
        <source>Voice Recognition</source>
        <translation>Spracherkennung</translation>
    </message>
</context>
<context>
    <name>ExportStatusDlg</name>
    <message>
        <source>Backup Export Status</source>
        <translation>Status des Sicherungsexports</translation>
    </message>
    <message>
        <source>Reset Status</source>
        <translation>Status zurücksetzen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>LPRSetupDlg</name>
    <message>
        <source>LPR Setup</source>
        <translation>LPR-Einrichtung</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Anmelde-ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Server IP</source>
        <translation>Server-IP</translation>
    </message>
    <message>
        <source>Server Port</source>
        <translation>Server-Port</translation>
    </message>
    <message>
        <source>Use LPR</source>
        <translation>LPR verwenden</translation>
    </message>
    <message>
        <source>Failed to save the settings</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden</translation>
    </message>
    <message>
        <source>The LPR server connection failed</source>
        <translation>Die Verbindung zum LPR-Server ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to load data</source>
        <translation>Die Daten konnten nicht geladen werden</translation>
    </message>
</context>
<context>
    <name>LPRSetupTblView</name>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>LPR DEVICE</source>
        <translation>LPR-GERÄT</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>GERÄT</translation>
    </message>
</context>
<context>
    <name>LPRSidePanel</name>
    <message>
        <source>Start Time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Endzeit</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Gate</source>
        <translation>Tor</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>The LPR server connection failed</source>
        <translation>Die Verbindung zum LPR-Server ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>The LPR server did not answer</source>
        <translation>Der LPR-Server hat nicht geantwortet</translation>
    </message>
    <message>
        <source>Failed to load data</source>
        <translation>Die Daten konnten nicht geladen werden</translation>
    </message>
</context>
<context>
    <name>LPRSidePanelHDR</name>
    <message>
        <source>LPR Setup</source>
        <translation>LPR-Einrichtung</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>LiveSnapshot</name>
    <message>
        <source>%1 Files (*.%2);;%3 Files (*.%4);;All Files (*)</source>
        <translation>%1-Dateien (*.%2);;%3-Dateien (*.%4);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>MapBottomControl</name>
    <message>
        <source>Show/Hide Side Menu</source>
        <translation>Seitenmenü ein/aus</translation>
    </message>
    <message>
        <source>View / Edit Mode Change</source>
        <translation>Ansichts-/Bearbeitungsmodus wechseln</translation>
    </message>
    <message>
        <source>Show Group Color</source>
        <translation>Gruppenfarbe anzeigen</translation>
    </message>
    <message>
        <source>Show Device Name</source>
        <translation>Gerätename anzeigen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
</context>
<context>
    <name>MapCommander</name>
    <message>
        <source>The item could not be saved.</source>
        <translation>Das Element konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The item could not be deleted.</source>
        <translation>Das Element konnte nicht gelöscht werden.</translation>
    </message>
</context>
<context>
    <name>MapGraphicsView</name>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Delete Item(s)</source>
        <translation>Element(e) löschen</translation>
    </message>
    <message>
        <source>Set Group</source>
        <translation>Gruppe festlegen</translation>
    </message>
    <message>
        <source>Remove Group(s)</source>
        <translation>Gruppe(n) entfernen</translation>
    </message>
    <message>
        <source>Quick View</source>
        <translation>Schnellansicht</translation>
    </message>
    <message>
        <source>Multi View</source>
        <translation>Mehrfachansicht</translation>
    </message>
    <message>
        <source>Close Map</source>
        <translation>Karte schließen</translation>
    </message>
    <message>
        <source>Close Full Screen</source>
        <translation>Vollbild beenden</translation>
    </message>
    <message>
        <source>Go To Link Map</source>
        <translation>Zur verknüpften Karte</translation>
    </message>
    <message>
        <source>SnapShot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Show Group Color</source>
        <translation>Gruppenfarbe anzeigen</translation>
    </message>
    <message>
        <source>Show Device Name</source>
        <translation>Gerätename anzeigen</translation>
    </message>
    <message>
        <source>Show Side Menu</source>
        <translation>Seitenmenü anzeigen</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Mode Change</source>
        <translation>Modus wechseln</translation>
    </message>
    <message>
        <source>Go To Edit Mode</source>
        <translation>Zum Bearbeitungsmodus</translation>
    </message>
    <message>
        <source>Go To View Mode</source>
        <translation>Zum Ansichtsmodus</translation>
    </message>
    <message>
        <source>The item group could not be saved.</source>
        <translation>Die Elementgruppe konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The map items could not be saved.</source>
        <translation>Die Kartenelemente konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>You are not allowed to view this camera.</source>
        <translation>Sie dürfen diese Kamera nicht ansehen.</translation>
    </message>
</context>
<context>
    <name>MapGraphicsViewZoomWidget</name>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
</context>
<context>
    <name>MapItemGroupColors</name>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
</context>
<context>
    <name>MapSidePanel</name>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
</context>
<context>
    <name>MapWidgetTitle</name>
    <message>
        <source>Edit Mode</source>
        <translation>Bearbeitungsmodus</translation>
    </message>
    <message>
        <source>Edit On/Off</source>
        <translation>Bearbeiten ein/aus</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>PlayBackCtrlWidget</name>
    <message>
        <source>Continuous</source>
        <translation>Durchgehend</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Bewegung</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Videoverlust</translation>
    </message>
    <message>
        <source>Panic</source>
        <translation>Panik</translation>
    </message>
    <message>
        <source>Scroll Left</source>
        <translation>Nach links blättern</translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation>Nach rechts blättern</translation>
    </message>
</context>
<context>
    <name>PosEventSearchWidget</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>A keyword cannot hold &quot;,&quot; or &quot;=&quot;.</source>
        <translation>Ein Suchwort darf weder &quot;,&quot; noch &quot;=&quot; enthalten.</translation>
    </message>
</context>
<context>
    <name>PropertiesDockWidget</name>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Model : </source>
        <translation>Modell : </translation>
    </message>
    <message>
        <source>IP : </source>
        <translation>IP : </translation>
    </message>
    <message>
        <source>MAC : </source>
        <translation>MAC : </translation>
    </message>
    <message>
        <source>Device Name : </source>
        <translation>Gerätename : </translation>
    </message>
    <message>
        <source>Device Group : </source>
        <translation>Gerätegruppe : </translation>
    </message>
    <message>
        <source>Group Select</source>
        <translation>Gruppenauswahl</translation>
    </message>
    <message>
        <source>Group Color</source>
        <translation>Gruppenfarbe</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>Gerätename</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>Text Area Color</source>
        <translation>Textfeldfarbe</translation>
    </message>
    <message>
        <source>Device Icon</source>
        <translation>Gerätesymbol</translation>
    </message>
    <message>
        <source>Device Color</source>
        <translation>Gerätefarbe</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Event Time (s)</source>
        <translation>Ereigniszeit (s)</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Please enter a valid value: %1</source>
        <translation>Bitte einen gültigen Wert eingeben: %1</translation>
    </message>
    <message>
        <source>The map item could not be saved.</source>
        <translation>Das Kartenelement konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Box</source>
        <translation>Box</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Bullet</source>
        <translation>Bullet</translation>
    </message>
    <message>
        <source>Dome</source>
        <translation>Dome</translation>
    </message>
    <message>
        <source>Fisheye</source>
        <translation>Fisheye</translation>
    </message>
</context>
<context>
    <name>PxEventTableItemModel</name>
    <message>
        <source>Motion</source>
        <translation>Bewegung</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Videoverlust</translation>
    </message>
    <message>
        <source>Networkloss</source>
        <translation>Netzwerkverlust</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>Alarm %1</translation>
    </message>
    <message>
        <source>Trigger %1</source>
        <translation>Auslöser %1</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>HDD Error</source>
        <translation>Festplattenfehler</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>VA-Bewegung</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>Linienerkennung</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>Bereichserkennung</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Abwesenheit</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>Herumlungern</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>Sabotage</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>Personenerkennung</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>Eindringen</translation>
    </message>
    <message>
        <source>Flame Detect</source>
        <translation>Flammenerkennung</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
</context>
<context>
    <name>QAddDeviceDlg</name>
    <message>
        <source>Add device</source>
        <translation>Gerät hinzufügen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Anmelde-ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Please enter your Login ID and Password.</source>
        <translation>Bitte Anmelde-ID und Passwort eingeben.</translation>
    </message>
    <message>
        <source>Connect Failed.</source>
        <translation>Verbindung fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Invalid User ID or Password.</source>
        <translation>Ungültige Benutzer-ID oder ungültiges Passwort.</translation>
    </message>
    <message>
        <source>The model does not support.</source>
        <translation>Das Modell wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>Internal Error.</source>
        <translation>Interner Fehler.</translation>
    </message>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>Ungültige Benutzer-ID oder ungültiges Passwort</translation>
    </message>
</context>
<context>
    <name>QAddGroupDlg</name>
    <message>
        <source>Add Group</source>
        <translation>Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>Modify Group</source>
        <translation>Gruppe ändern</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Selected device list</source>
        <translation>Ausgewählte Geräte</translation>
    </message>
    <message>
        <source>Please select the device you want to add to the group</source>
        <translation>Bitte die Geräte wählen, die der Gruppe hinzugefügt werden sollen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Root Group</source>
        <translation>Stammgruppe</translation>
    </message>
    <message>
        <source>Panel MAX.CH Over</source>
        <translation>Maximale Kanalzahl des Panels überschritten</translation>
    </message>
    <message>
        <source>Please enter the group name.</source>
        <translation>Bitte den Gruppennamen eingeben.</translation>
    </message>
</context>
<context>
    <name>QAddUserDlg</name>
    <message>
        <source>Add User</source>
        <translation>Benutzer hinzufügen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Device Group</source>
        <translation>Gerätegruppe</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Favorit</translation>
    </message>
    <message>
        <source>Authority</source>
        <translation>Berechtigung</translation>
    </message>
    <message>
        <source>Modify User</source>
        <translation>Benutzer ändern</translation>
    </message>
</context>
<context>
    <name>QAddUserGroupDlg</name>
    <message>
        <source>Add User Group</source>
        <translation>Benutzergruppe hinzufügen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Authority</source>
        <translation>Berechtigung</translation>
    </message>
    <message>
        <source>Modify User Group</source>
        <translation>Benutzergruppe ändern</translation>
    </message>
</context>
<context>
    <name>QAssignIpDlg</name>
    <message>
        <source>Assign IP Address</source>
        <translation>IP-Adresse zuweisen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Geräteinformationen</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Run at startup from multiple ip change ip address while sequentially increasing the change.subnet, Gateway will be changes to the information entered.</source>
        <translation>Bei mehreren Geräten werden die IP-Adressen der Reihe nach von der Startadresse an erhöht vergeben. Subnetz und Gateway werden auf die eingegebenen Werte geändert.</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>Subnetz</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Gateway</translation>
    </message>
</context>
<context>
    <name>QAuthListModel</name>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Real-time video surveillance</source>
        <translation>Live-Videoüberwachung</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>PTZ control function</source>
        <translation>PTZ-Steuerung</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Audio In / Out Control</source>
        <translation>Audio-Ein-/Ausgang steuern</translation>
    </message>
    <message>
        <source>Emergency Recording</source>
        <translation>Notaufzeichnung</translation>
    </message>
    <message>
        <source>Using Emergency Recording</source>
        <translation>Notaufzeichnung verwenden</translation>
    </message>
    <message>
        <source>Snap Shot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Using the snapshot feature</source>
        <translation>Schnappschüsse verwenden</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Using the playback functions</source>
        <translation>Wiedergabefunktionen verwenden</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>Using video backup feature</source>
        <translation>Videosicherung verwenden</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Using status view</source>
        <translation>Statusansicht verwenden</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Using log view</source>
        <translation>Protokollansicht verwenden</translation>
    </message>
    <message>
        <source>Log Backup</source>
        <translation>Protokollsicherung</translation>
    </message>
    <message>
        <source>Using log backup</source>
        <translation>Protokollsicherung verwenden</translation>
    </message>
</context>
<context>
    <name>QBackupWidgetDlg</name>
    <message>
        <source>Device, User, Backup all the settings associated with the event.</source>
        <translation>Alle Einstellungen zu Geräten, Benutzern und Ereignissen sichern.</translation>
    </message>
    <message>
        <source>All previous settings registered will be deleted.</source>
        <translation>Alle bisher registrierten Einstellungen werden gelöscht.</translation>
    </message>
    <message>
        <source>Device, User, Backup all settings associated with the event.</source>
        <translation>Alle Einstellungen zu Geräten, Benutzern und Ereignissen sichern.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>The last Save could not be stored. Save again before exporting.</source>
        <translation>Das letzte Speichern konnte nicht abgelegt werden. Vor dem Export erneut speichern.</translation>
    </message>
    <message>
        <source>Export Setup Infomation</source>
        <translation>Einrichtungsdaten exportieren</translation>
    </message>
    <message>
        <source>Backup file(*.db3)</source>
        <translation>Sicherungsdatei(*.db3)</translation>
    </message>
    <message>
        <source>Import Setup Infomation</source>
        <translation>Einrichtungsdaten importieren</translation>
    </message>
    <message>
        <source>Import failure.</source>
        <translation>Import fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Please restart a program.</source>
        <translation>Bitte das Programm neu starten.</translation>
    </message>
</context>
<context>
    <name>QCmnHeaderView</name>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>MODEL</source>
        <translation>MODELL</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>ADRESSE</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>VER</source>
        <translation>VER.</translation>
    </message>
    <message>
        <source>STATUS</source>
        <translation>STATUS</translation>
    </message>
    <message>
        <source>FUNCTION</source>
        <translation>FUNKTION</translation>
    </message>
    <message>
        <source>DESCRIBED</source>
        <translation>BESCHREIBUNG</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
</context>
<context>
    <name>QColorEventNotiMessageBox</name>
    <message>
        <source>Do not pop up for 10 minutes</source>
        <translation>10 Minuten lang nicht anzeigen</translation>
    </message>
</context>
<context>
    <name>QColorMessageBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>QCommonTblHeaderView</name>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>SIZE</source>
        <translation>GRÖSSE</translation>
    </message>
    <message>
        <source>PROGRESSION</source>
        <translation>FORTSCHRITT</translation>
    </message>
    <message>
        <source>VIEW</source>
        <translation>ANSICHT</translation>
    </message>
    <message>
        <source>LPR SEARCH</source>
        <translation>KENNZEICHENSUCHE</translation>
    </message>
</context>
<context>
    <name>QCommonTblListModel</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
</context>
<context>
    <name>QDeviceDlg</name>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
</context>
<context>
    <name>QDeviceListModel</name>
    <message>
        <source>Registered</source>
        <translation>Registriert</translation>
    </message>
    <message>
        <source>Not Registered</source>
        <translation>Nicht registriert</translation>
    </message>
</context>
<context>
    <name>QDeviceRegisterGroupDlg</name>
    <message>
        <source>Check device(s) %1 / %2</source>
        <translation>Geräte prüfen %1 / %2</translation>
    </message>
    <message>
        <source>Change Account</source>
        <translation>Konto ändern</translation>
    </message>
    <message>
        <source>Change Account %1 / %2</source>
        <translation>Konto ändern %1 / %2</translation>
    </message>
    <message>
        <source>These devices refused the account and keep their own:</source>
        <translation>Diese Geräte haben das Konto abgelehnt und behalten ihr eigenes:</translation>
    </message>
    <message>
        <source>These devices ask for their password without encryption, so it was not sent and the account was not checked. It is kept for them all the same; turn on SSL to have it checked:</source>
        <translation>Diese Geräte verlangen ihr Passwort unverschlüsselt; es wurde daher nicht gesendet und das Konto nicht geprüft. Es wird für sie trotzdem übernommen; schalten Sie SSL ein, um es prüfen zu lassen:</translation>
    </message>
    <message>
        <source>Reset device(s) %1 / %2</source>
        <translation>Geräte zurücksetzen %1 / %2</translation>
    </message>
    <message>
        <source>Restart device(s) %1 / %2</source>
        <translation>Geräte neu starten %1 / %2</translation>
    </message>
    <message>
        <source>Default device(s) %1 / %2</source>
        <translation>Werkseinstellungen %1 / %2</translation>
    </message>
    <message>
        <source>You can not update it at once some kind of model</source>
        <translation>Verschiedene Modelle können nicht gleichzeitig aktualisiert werden</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>Modify Group</source>
        <translation>Gruppe ändern</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Gruppe löschen</translation>
    </message>
    <message>
        <source>Device Search</source>
        <translation>Gerätesuche</translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Device Modify</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>All Group</source>
        <translation>Alle Gruppen</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete the selected group(s)?</source>
        <translation>Sollen die ausgewählten Gruppen wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>Are you sure to delete the selected devices.</source>
        <translation>Sollen die ausgewählten Geräte wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>A device with the same address and port is already registered.</source>
        <translation>Ein Gerät mit derselben Adresse und demselben Port ist bereits registriert.</translation>
    </message>
    <message>
        <source>The same stream (address, port and path) is already registered.</source>
        <translation>Derselbe Stream (Adresse, Port und Pfad) ist bereits registriert.</translation>
    </message>
    <message>
        <source>A device with the same zero-configuration address and port is already registered.</source>
        <translation>Ein Gerät mit derselben Zeroconf-Adresse und demselben Port ist bereits registriert.</translation>
    </message>
    <message>
        <source>The certificate of the device &quot;%1&quot; has changed. The connection was refused.</source>
        <translation>Das Zertifikat des Geräts &quot;%1&quot; hat sich geändert. Die Verbindung wurde abgelehnt.</translation>
    </message>
    <message>
        <source>The device &quot;%1&quot; shows a certificate that no known authority signed.
SHA-256 fingerprint:
%2
Trust this certificate for this device?</source>
        <translation>Das Gerät &quot;%1&quot; zeigt ein Zertifikat, das keine bekannte Stelle signiert hat.
SHA-256-Fingerabdruck:
%2
Diesem Zertifikat für dieses Gerät vertrauen?</translation>
    </message>
    <message>
        <source>The certificate of the device &quot;%1&quot; could not be kept: %2</source>
        <translation>Das Zertifikat des Geräts &quot;%1&quot; konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>%1 Files (*.%1);;All Files (*)</source>
        <translation>%1-Dateien (*.%1);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>QDeviceTblView</name>
    <message>
        <source>Add Device</source>
        <translation>Gerät hinzufügen</translation>
    </message>
    <message>
        <source>Assign New IP</source>
        <translation>Neue IP zuweisen</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Wartung</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Neustart</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Werkseinstellung</translation>
    </message>
</context>
<context>
    <name>QDeviceTreeView</name>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Mac</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Bps</source>
        <translation>Bps</translation>
    </message>
    <message>
        <source>Fps</source>
        <translation>Fps</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufzeichnung</translation>
    </message>
    <message>
        <source>Ver</source>
        <translation>Ver.</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>Vollbild beenden</translation>
    </message>
</context>
<context>
    <name>QDiscoveryDlg</name>
    <message>
        <source>Please wait.</source>
        <translation>Bitte warten.</translation>
    </message>
    <message>
        <source>The request could not be sent to these devices:</source>
        <translation>Die Anfrage konnte an diese Geräte nicht gesendet werden:</translation>
    </message>
    <message>
        <source>There are not enough addresses from %1 on for %2 devices.</source>
        <translation>Ab %1 gibt es nicht genug Adressen für %2 Geräte.</translation>
    </message>
    <message>
        <source>Reset device(s) %1 / %2</source>
        <translation>Geräte zurücksetzen %1 / %2</translation>
    </message>
    <message>
        <source>Restart device(s) %1 / %2</source>
        <translation>Geräte neu starten %1 / %2</translation>
    </message>
    <message>
        <source>Default device(s) %1 / %2</source>
        <translation>Werkseinstellungen %1 / %2</translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation>Gerät hinzufügen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>IP Device</source>
        <translation>IP-Gerät</translation>
    </message>
    <message>
        <source>Onvif Device</source>
        <translation>ONVIF-Gerät</translation>
    </message>
    <message>
        <source>IP Device v2</source>
        <translation>IP-Gerät v2</translation>
    </message>
    <message>
        <source>Device Search</source>
        <translation>Gerätesuche</translation>
    </message>
    <message>
        <source>items found.</source>
        <translation>Einträge gefunden.</translation>
    </message>
</context>
<context>
    <name>QEventDlg</name>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
</context>
<context>
    <name>QEventRegisterDlg</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Add Event</source>
        <translation>Ereignis hinzufügen</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Zeitplan</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>These deleted devices were removed from the event policies that named them:
%1</source>
        <translation>Diese gelöschten Geräte wurden aus den Ereignisrichtlinien entfernt, die sie nannten:
%1</translation>
    </message>
</context>
<context>
    <name>QEventTblDelegate</name>
    <message>
        <source>Unknown (%1)</source>
        <translation>Unbekannt (%1)</translation>
    </message>
</context>
<context>
    <name>QEventTblHeaderView</name>
    <message>
        <source>EVENT IN</source>
        <translation>EREIGNIS EIN</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>GERÄT</translation>
    </message>
    <message>
        <source>EVENT OUT</source>
        <translation>EREIGNIS AUS</translation>
    </message>
    <message>
        <source>TARGET</source>
        <translation>ZIEL</translation>
    </message>
</context>
<context>
    <name>QEventTblView</name>
    <message>
        <source>%1 NVR(s), %2 Camera(s)</source>
        <translation>%1 NVR(s), %2 Kamera(s)</translation>
    </message>
    <message>
        <source>%1 NVR(s)</source>
        <translation>%1 NVR(s)</translation>
    </message>
    <message>
        <source>%1 Camera(s)</source>
        <translation>%1 Kamera(s)</translation>
    </message>
    <message>
        <source>%1 - Preset %2</source>
        <translation>%1 - Preset %2</translation>
    </message>
    <message>
        <source>%1 - Monitor %2</source>
        <translation>%1 - Monitor %2</translation>
    </message>
    <message>
        <source>%1 - Live %2</source>
        <translation>%1 - Live %2</translation>
    </message>
    <message>
        <source>%1 - Trigger %2</source>
        <translation>%1 - Trigger %2</translation>
    </message>
</context>
<context>
    <name>QEventTypeTblView</name>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>All Event</source>
        <translation>Alle Ereignisse</translation>
    </message>
</context>
<context>
    <name>QFwUpgradeDlg</name>
    <message>
        <source>F/W Upgrade</source>
        <translation>Firmware-Update</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>These devices are being upgraded already and were left as they are:</source>
        <translation>Diese Geräte werden bereits aktualisiert und wurden nicht verändert:</translation>
    </message>
    <message>
        <source>Firmware upgrades are still running. Stop them and close?</source>
        <translation>Firmware-Updates laufen noch. Abbrechen und schließen?</translation>
    </message>
</context>
<context>
    <name>QGlobalConfig</name>
    <message>
        <source>The configuration database %1 cannot be used: %2.</source>
        <translation>Die Konfigurationsdatenbank %1 kann nicht verwendet werden: %2.</translation>
    </message>
</context>
<context>
    <name>QGroupTreeView</name>
    <message>
        <source>GROUP LIST</source>
        <translation>GRUPPENLISTE</translation>
    </message>
</context>
<context>
    <name>QLoginQuestionDlg</name>
    <message>
        <source>Onvif Discovery</source>
        <translation>ONVIF-Suche</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Anmelde-ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Please enter your Login ID</source>
        <translation>Bitte die Anmelde-ID eingeben</translation>
    </message>
</context>
<context>
    <name>QManualRegisterDlg</name>
    <message>
        <source>Please wait.</source>
        <translation>Bitte warten.</translation>
    </message>
    <message>
        <source>Successfully Connected</source>
        <translation>Verbindung erfolgreich</translation>
    </message>
    <message>
        <source>The connection failed.</source>
        <translation>Die Verbindung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Invalid User ID or Password.</source>
        <translation>Ungültige Benutzer-ID oder ungültiges Passwort.</translation>
    </message>
    <message>
        <source>The model does not support.</source>
        <translation>Das Modell wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>Zovero</source>
        <translation>Zovero</translation>
    </message>
    <message>
        <source>The login failed.(unknown error)</source>
        <translation>Die Anmeldung ist fehlgeschlagen. (unbekannter Fehler)</translation>
    </message>
    <message>
        <source>The device asks for the password without encryption, so it was not sent and the login was not checked. Turn on SSL to check it.</source>
        <translation>Das Gerät verlangt das Passwort unverschlüsselt; es wurde daher nicht gesendet und die Anmeldung nicht geprüft. Schalten Sie SSL ein, um sie zu prüfen.</translation>
    </message>
    <message>
        <source>Please enter Device name.</source>
        <translation>Bitte den Gerätenamen eingeben.</translation>
    </message>
    <message>
        <source>Please enter Zovero User ID.</source>
        <translation>Bitte die Zovero-Benutzer-ID eingeben.</translation>
    </message>
    <message>
        <source>Please enter P2P Peer ID.</source>
        <translation>Bitte die P2P-Peer-ID eingeben.</translation>
    </message>
    <message>
        <source>Please enter IP address name.</source>
        <translation>Bitte die IP-Adresse eingeben.</translation>
    </message>
    <message>
        <source>Please enter the address</source>
        <translation>Bitte die Adresse eingeben</translation>
    </message>
    <message>
        <source>Connect Failed.</source>
        <translation>Verbindung fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Successfully Loaded</source>
        <translation>Erfolgreich geladen</translation>
    </message>
    <message>
        <source>Failed to obtain device information. Please check the connection information.</source>
        <translation>Geräteinformationen konnten nicht abgerufen werden. Bitte die Verbindungsdaten prüfen.</translation>
    </message>
    <message>
        <source>Different input port and the device port. Do you want to change?</source>
        <translation>Eingegebener Port und Geräteport unterscheiden sich. Ändern?</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>Gerätetyp</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Http Port</source>
        <translation>HTTP-Port</translation>
    </message>
    <message>
        <source>Https Port</source>
        <translation>HTTPS-Port</translation>
    </message>
    <message>
        <source>Video Port</source>
        <translation>Video-Port</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Anmelde-ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>High Stream</source>
        <translation>Hoher Stream</translation>
    </message>
    <message>
        <source>Low Stream</source>
        <translation>Niedriger Stream</translation>
    </message>
    <message>
        <source>Onvif Service URI</source>
        <translation>ONVIF-Dienst-URI</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Use Zovero</source>
        <translation>Mit Zovero</translation>
    </message>
    <message>
        <source>Zovero User ID</source>
        <translation>Zovero-Kennung</translation>
    </message>
    <message>
        <source>Search Port</source>
        <translation>Such-Port</translation>
    </message>
    <message>
        <source>Callback Port</source>
        <translation>Rückruf-Port</translation>
    </message>
    <message>
        <source>High Stream URI</source>
        <translation>URI hoher Stream</translation>
    </message>
    <message>
        <source>Low Stream URI</source>
        <translation>URI niedriger Stream</translation>
    </message>
    <message>
        <source>Recorder</source>
        <translation>Rekorder</translation>
    </message>
    <message>
        <source>IP Camera</source>
        <translation>IP-Kamera</translation>
    </message>
    <message>
        <source>Onvif Camera</source>
        <translation>ONVIF-Kamera</translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation>RTSP</translation>
    </message>
    <message>
        <source>Recorder Type A</source>
        <translation>Rekorder Typ A</translation>
    </message>
    <message>
        <source>NVR Camera</source>
        <translation>NVR-Kamera</translation>
    </message>
    <message>
        <source>Recorder Type B</source>
        <translation>Rekorder Typ B</translation>
    </message>
    <message>
        <source>Recorder Type C</source>
        <translation>Rekorder Typ C</translation>
    </message>
    <message>
        <source>Test Connection</source>
        <translation>Verbindung testen</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add device</source>
        <translation>Gerät hinzufügen</translation>
    </message>
    <message>
        <source>Modify device</source>
        <translation>Gerät ändern</translation>
    </message>
    <message>
        <source>TCP</source>
        <translation>TCP</translation>
    </message>
    <message>
        <source>HTTP</source>
        <translation>HTTP</translation>
    </message>
    <message>
        <source>Connection Type</source>
        <translation>Verbindungsart</translation>
    </message>
    <message>
        <source>SSL</source>
        <translation>SSL</translation>
    </message>
    <message>
        <source>Not Use</source>
        <translation>Nicht verwenden</translation>
    </message>
    <message>
        <source>P2P</source>
        <translation>P2P</translation>
    </message>
    <message>
        <source>Zovero ID</source>
        <translation>Zovero-ID</translation>
    </message>
    <message>
        <source>PEER ID</source>
        <translation>PEER-ID</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Completed</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Rename Favorite</source>
        <translation>Favorit umbenennen</translation>
    </message>
    <message>
        <source>Modify Favorite</source>
        <translation>Favorit ändern</translation>
    </message>
    <message>
        <source>Mic</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Instant Playback</source>
        <translation>Sofortwiedergabe</translation>
    </message>
    <message>
        <source>Ptz</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Image Rotation</source>
        <translation>Bilddrehung</translation>
    </message>
    <message>
        <source>Close Sequence Mode</source>
        <translation>Sequenzmodus beenden</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>Digitalzoom</translation>
    </message>
    <message>
        <source>Emergency Record</source>
        <translation>Notaufzeichnung</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Iris Close</source>
        <translation>Blende schließen</translation>
    </message>
    <message>
        <source>Iris Open</source>
        <translation>Blende öffnen</translation>
    </message>
    <message>
        <source>Focus Near</source>
        <translation>Fokus nah</translation>
    </message>
    <message>
        <source>Focus Far</source>
        <translation>Fokus fern</translation>
    </message>
    <message>
        <source>Smart Focus</source>
        <translation>Smart-Fokus</translation>
    </message>
    <message>
        <source>Auto Focus</source>
        <translation>Autofokus</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Verwalten</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Fast Backward Play</source>
        <translation>Schneller Rücklauf</translation>
    </message>
    <message>
        <source>Step Backward</source>
        <translation>Schritt zurück</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Wiedergabe/Pause</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>Schritt vor</translation>
    </message>
    <message>
        <source>Fast Forward Play</source>
        <translation>Schneller Vorlauf</translation>
    </message>
    <message>
        <source>Move Time</source>
        <translation>Zeit springen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>The map image file cannot be found.</source>
        <translation>Die Kartenbilddatei wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The map image file is larger than 64 MiB.</source>
        <translation>Die Kartenbilddatei ist größer als 64 MiB.</translation>
    </message>
    <message>
        <source>The map image file cannot be read.</source>
        <translation>Die Kartenbilddatei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The map image file is not a picture the map can show.</source>
        <translation>Die Kartenbilddatei ist kein Bild, das die Karte anzeigen kann.</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Bewegung</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Videoverlust</translation>
    </message>
    <message>
        <source>Pin-Interest</source>
        <translation>Interessenpunkt</translation>
    </message>
    <message>
        <source>Panic</source>
        <translation>Panik</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>Linienerkennung</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>Bereichserkennung</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Abwesenheit</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>Herumlungern</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>Sabotage</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>Personenerkennung</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>Eindringen</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Popup</source>
        <translation>Pop-up</translation>
    </message>
    <message>
        <source>Event Spot</source>
        <translation>Ereignis-Spot</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Auslöser</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>NotificationPopUp</source>
        <translation>Benachrichtigungsfenster</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Voice Recognition</source>
        <translation>Spracherkennung</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>On Boot</source>
        <translation>Beim Start</translation>
    </message>
    <message>
        <source>Network Loss</source>
        <translation>Netzwerkverlust</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>VA-Bewegung</translation>
    </message>
    <message>
        <source>VA LineCount</source>
        <translation>VA-Linienzählung</translation>
    </message>
    <message>
        <source>VA Exit</source>
        <translation>VA-Verlassen</translation>
    </message>
    <message>
        <source>VA Disappear</source>
        <translation>VA-Verschwinden</translation>
    </message>
    <message>
        <source>VA Absent</source>
        <translation>VA-Abwesenheit</translation>
    </message>
    <message>
        <source>VA Tracking</source>
        <translation>VA-Verfolgung</translation>
    </message>
    <message>
        <source>VA Cross</source>
        <translation>VA-Überquerung</translation>
    </message>
    <message>
        <source>VA Abandon</source>
        <translation>VA-Zurückgelassen</translation>
    </message>
    <message>
        <source>VA Removal</source>
        <translation>VA-Entfernt</translation>
    </message>
    <message>
        <source>VA Enter</source>
        <translation>VA-Eintreten</translation>
    </message>
    <message>
        <source>VA Alarm</source>
        <translation>VA-Alarm</translation>
    </message>
    <message>
        <source>VA Zone</source>
        <translation>VA-Zone</translation>
    </message>
    <message>
        <source>VA Rule</source>
        <translation>VA-Regel</translation>
    </message>
    <message>
        <source>VA Scnchg</source>
        <translation>VA-Szenenwechsel</translation>
    </message>
    <message>
        <source>VA Unfoc</source>
        <translation>VA-Unschärfe</translation>
    </message>
    <message>
        <source>VA Tampering</source>
        <translation>VA-Sabotage</translation>
    </message>
    <message>
        <source>VA Line</source>
        <translation>VA-Linie</translation>
    </message>
    <message>
        <source>VA Area</source>
        <translation>VA-Bereich</translation>
    </message>
    <message>
        <source>VA Color</source>
        <translation>VA-Farbe</translation>
    </message>
    <message>
        <source>Unknown Event</source>
        <translation>Unbekanntes Ereignis</translation>
    </message>
    <message>
        <source>Caustion: %1</source>
        <translation>Achtung: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>Normal: %1</source>
        <translation>Normal: %1</translation>
    </message>
    <message>
        <source>Log: %1</source>
        <translation>Protokoll: %1</translation>
    </message>
    <message>
        <source>Alarm1(Camera)</source>
        <translation>Alarm1 (Kamera)</translation>
    </message>
    <message>
        <source>Alarm2(Camera)</source>
        <translation>Alarm2 (Kamera)</translation>
    </message>
    <message>
        <source>VA Field</source>
        <translation>VA-Bereich</translation>
    </message>
    <message>
        <source>Audio Detection</source>
        <translation>Audioerkennung</translation>
    </message>
    <message>
        <source>VA Intrusion</source>
        <translation>VA-Eindringen</translation>
    </message>
    <message>
        <source>VA Loitering</source>
        <translation>VA Herumlungern</translation>
    </message>
    <message>
        <source>VA Human Detect</source>
        <translation>VA Personenerkennung</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>VideoLoss</source>
        <translation>Videoverlust</translation>
    </message>
    <message>
        <source>Flame Detect</source>
        <translation>Flammenerkennung</translation>
    </message>
    <message>
        <source>HDD Error</source>
        <translation>Festplattenfehler</translation>
    </message>
    <message>
        <source>Tampering</source>
        <translation>Sabotage</translation>
    </message>
    <message>
        <source>Alarm3(Camera)</source>
        <translation>Alarm3 (Kamera)</translation>
    </message>
    <message>
        <source>Alarm4(Camera)</source>
        <translation>Alarm4 (Kamera)</translation>
    </message>
    <message>
        <source>Alarm(Recorder)</source>
        <translation>Alarm (Rekorder)</translation>
    </message>
    <message>
        <source>Message Popup</source>
        <translation>Meldungsfenster</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Wiper</source>
        <translation>Scheibenwischer</translation>
    </message>
    <message>
        <source>Washer</source>
        <translation>Scheibenwaschanlage</translation>
    </message>
</context>
<context>
    <name>QPXTDateTimePickWidget</name>
    <message>
        <source>DST</source>
        <translation>SZ</translation>
    </message>
</context>
<context>
    <name>QSearchTblView</name>
    <message>
        <source>TIME</source>
        <translation>ZEIT</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>GERÄT</translation>
    </message>
    <message>
        <source>EVENT</source>
        <translation>EREIGNIS</translation>
    </message>
    <message>
        <source>BILL</source>
        <translation>BELEG</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NR.</translation>
    </message>
    <message>
        <source>PRESET NAME</source>
        <translation>PRESET-NAME</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>TOUR NAME</source>
        <translation>TOURNAME</translation>
    </message>
    <message>
        <source>DURATION(S)</source>
        <translation>DAUER (S)</translation>
    </message>
    <message>
        <source>DATE TIME</source>
        <translation>DATUM UHRZEIT</translation>
    </message>
    <message>
        <source>USER</source>
        <translation>BENUTZER</translation>
    </message>
    <message>
        <source>LOG</source>
        <translation>PROTOKOLL</translation>
    </message>
    <message>
        <source>ABOUT</source>
        <translation>INFO</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>ADRESSE</translation>
    </message>
    <message>
        <source>EVENT OUT</source>
        <translation>EREIGNIS AUS</translation>
    </message>
    <message>
        <source>TARGET</source>
        <translation>ZIEL</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>Vollbild beenden</translation>
    </message>
</context>
<context>
    <name>QSetupDeviceTreeListModel</name>
    <message>
        <source>- Monitor #%1</source>
        <translation>- Monitor #%1</translation>
    </message>
    <message>
        <source>- CH #%1</source>
        <translation>- CH #%1</translation>
    </message>
    <message>
        <source>Ch #%1 - Strm #%2</source>
        <translation>CH #%1 - Str. #%2</translation>
    </message>
    <message>
        <source>Stream%1</source>
        <translation>Stream%1</translation>
    </message>
</context>
<context>
    <name>QStandardItemModel</name>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>QTreeView</name>
    <message>
        <source>MODEL</source>
        <translation>MODELL</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>ADRESSE</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>VER</source>
        <translation>VER.</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>GERÄT</translation>
    </message>
    <message>
        <source>Modify Device</source>
        <translation>Gerät ändern</translation>
    </message>
    <message>
        <source>Delete Device</source>
        <translation>Gerät löschen</translation>
    </message>
    <message>
        <source>Check Device</source>
        <translation>Gerät prüfen</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Wartung</translation>
    </message>
    <message>
        <source>Change Account</source>
        <translation>Konto ändern</translation>
    </message>
    <message>
        <source>Quick View</source>
        <translation>Schnellansicht</translation>
    </message>
    <message>
        <source>F/W Upgrade</source>
        <translation>Firmware-Update</translation>
    </message>
    <message>
        <source>Open device web page</source>
        <translation>Webseite des Geräts öffnen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Neustart</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Werkseinstellung</translation>
    </message>
</context>
<context>
    <name>QUpgradeTblView</name>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>ADRESSE</translation>
    </message>
    <message>
        <source>PROGRESSION</source>
        <translation>FORTSCHRITT</translation>
    </message>
</context>
<context>
    <name>QUserAuthorityDlg</name>
    <message>
        <source>you have to choice one of &quot;live&quot; or &quot;playback&quot; or &quot;status&quot;.</source>
        <translation>Wählen Sie mindestens &quot;Live&quot;, &quot;Wiedergabe&quot; oder &quot;Status&quot;.</translation>
    </message>
</context>
<context>
    <name>QUserDeviceDlg</name>
    <message>
        <source>Selected device list</source>
        <translation>Ausgewählte Geräte</translation>
    </message>
    <message>
        <source>Please select the device you want to add to the User</source>
        <translation>Bitte die Geräte wählen, die dem Benutzer hinzugefügt werden sollen</translation>
    </message>
</context>
<context>
    <name>QUserDeviceGroupDlg</name>
    <message>
        <source>Selected device group list</source>
        <translation>Ausgewählte Gerätegruppen</translation>
    </message>
    <message>
        <source>Please select the device group you want to add to the User</source>
        <translation>Gerätegruppen für den Benutzer wählen</translation>
    </message>
</context>
<context>
    <name>QUserDlg</name>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
</context>
<context>
    <name>QUserEditDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>QUserFavoriteDlg</name>
    <message>
        <source>Selected favorite list</source>
        <translation>Ausgewählte Favoriten</translation>
    </message>
    <message>
        <source>Please select the Favorite you want to add to the User</source>
        <translation>Bitte die Favoriten wählen, die dem Benutzer hinzugefügt werden sollen</translation>
    </message>
</context>
<context>
    <name>QUserGroupNameDlg</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Empty name field.</source>
        <translation>Das Namensfeld ist leer.</translation>
    </message>
    <message>
        <source>The user group name is already in use.</source>
        <translation>Der Name der Benutzergruppe wird bereits verwendet.</translation>
    </message>
</context>
<context>
    <name>QUserGroupTreeView</name>
    <message>
        <source>GROUP LIST</source>
        <translation>GRUPPENLISTE</translation>
    </message>
</context>
<context>
    <name>QUserNameDlg</name>
    <message>
        <source>Empty name field.</source>
        <translation>Das Namensfeld ist leer.</translation>
    </message>
    <message>
        <source>Empty login id field.</source>
        <translation>Das Feld Anmelde-ID ist leer.</translation>
    </message>
    <message>
        <source>The user ID is already in use.</source>
        <translation>Die Benutzer-ID wird bereits verwendet.</translation>
    </message>
    <message>
        <source> Empty password &amp; confirm field.</source>
        <translation> Passwort und Bestätigung sind leer.</translation>
    </message>
    <message>
        <source> The password confirmation does not match.</source>
        <translation> Die Passwortbestätigung stimmt nicht überein.</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Anmelde-ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>The password could not be stored.</source>
        <translation>Das Passwort konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>QUserPickPage</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>QUserRegisterDlg</name>
    <message>
        <source>Add User</source>
        <translation>Benutzer hinzufügen</translation>
    </message>
    <message>
        <source>User Modify</source>
        <translation>Benutzer ändern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete the selected user group(s)?</source>
        <translation>Sollen die ausgewählten Benutzergruppen wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>The selected user group can not be deleted. (Including the current login user information)</source>
        <translation>Die ausgewählte Benutzergruppe kann nicht gelöscht werden. (Sie enthält den angemeldeten Benutzer)</translation>
    </message>
    <message>
        <source>You can not delete a selected group(Administrator).</source>
        <translation>Die ausgewählte Gruppe (Administrator) kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Choose the user you want to edit.</source>
        <translation>Wählen Sie den zu bearbeitenden Benutzer.</translation>
    </message>
    <message>
        <source>This user is not included in the user group.</source>
        <translation>Dieser Benutzer gehört zu keiner Benutzergruppe.</translation>
    </message>
    <message>
        <source>These users could not be saved; check that no other user has their user ID:
%1</source>
        <translation>Diese Benutzer konnten nicht gespeichert werden; prüfen Sie, dass kein anderer Benutzer ihre Benutzer-ID hat:
%1</translation>
    </message>
</context>
<context>
    <name>QuickViewDlg</name>
    <message>
        <source>Quick View</source>
        <translation>Schnellansicht</translation>
    </message>
    <message>
        <source>High Stream</source>
        <translation>Hoher Stream</translation>
    </message>
    <message>
        <source>Low Stream</source>
        <translation>Niedriger Stream</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::AboutDlg</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::DecoderPanel</name>
    <message>
        <source>Layout Setting</source>
        <translation>Layout-Einstellung</translation>
    </message>
    <message>
        <source>Audio Output</source>
        <translation>Audioausgang</translation>
    </message>
    <message>
        <source>Alarm Output</source>
        <translation>Alarmausgang</translation>
    </message>
    <message>
        <source>Load File</source>
        <translation>Datei laden</translation>
    </message>
    <message>
        <source>The file name is longer than the decoder can take.</source>
        <translation>Der Dateiname ist länger, als der Decoder annehmen kann.</translation>
    </message>
    <message>
        <source>%1 did not accept the file.</source>
        <translation>%1 hat die Datei nicht angenommen.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Are you sure you want to channel assign?</source>
        <translation>Kanäle wirklich zuordnen?</translation>
    </message>
    <message>
        <source>%1 did not accept the channel assignment.</source>
        <translation>%1 hat die Kanalzuordnung nicht angenommen.</translation>
    </message>
    <message>
        <source>The address of %1 is not an IPv4 address the decoder can use.</source>
        <translation>Die Adresse von %1 ist keine IPv4-Adresse, die der Decoder nutzen kann.</translation>
    </message>
    <message>
        <source>The login of %1 is longer than the decoder can take.</source>
        <translation>Die Anmeldung von %1 ist länger, als der Decoder annehmen kann.</translation>
    </message>
    <message>
        <source>A stream address of %1 is longer than the decoder can take.</source>
        <translation>Eine Stream-Adresse von %1 ist länger, als der Decoder annehmen kann.</translation>
    </message>
    <message>
        <source>%1 Channel</source>
        <translation>Kanal %1</translation>
    </message>
    <message>
        <source>Alarm Out %1</source>
        <translation>Alarmausgang %1</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::DispPanel</name>
    <message>
        <source>Merge</source>
        <translation>Zusammenführen</translation>
    </message>
    <message>
        <source>Unmerge</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Save Layout</source>
        <translation>Layout speichern</translation>
    </message>
    <message>
        <source>Cancel Layout</source>
        <translation>Layout verwerfen</translation>
    </message>
    <message>
        <source>The layout could not be saved.</source>
        <translation>Das Layout konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>You are using %1 Layout currently. Are you sure that you want to delete the selected layout?</source>
        <translation>Sie verwenden derzeit das Layout %1. Soll das ausgewählte Layout wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete the selected layout?</source>
        <translation>Soll das ausgewählte Layout wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>The layout could not be deleted.</source>
        <translation>Das Layout konnte nicht gelöscht werden.</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::EventPanel</name>
    <message>
        <source>Snap List</source>
        <translation>Schnappschussliste</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Vollbild</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::LPRPanel</name>
    <message>
        <source>No connected device.</source>
        <translation>Kein Gerät verbunden.</translation>
    </message>
    <message>
        <source>The data does not exist</source>
        <translation>Die Daten existieren nicht</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::LivePanel</name>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Panoramic</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>2 Panoramic</source>
        <translation>2 Panorama</translation>
    </message>
    <message>
        <source>Main + 3Pane</source>
        <translation>Haupt + 3 Felder</translation>
    </message>
    <message>
        <source>4Pane</source>
        <translation>4 Felder</translation>
    </message>
    <message>
        <source>Panoramic + 2Pane</source>
        <translation>Panorama + 2 Felder</translation>
    </message>
    <message>
        <source>Main + 8Pane</source>
        <translation>Haupt + 8 Felder</translation>
    </message>
    <message>
        <source>Fisheye Filter</source>
        <translation>Fischaugen-Filter</translation>
    </message>
    <message>
        <source>Celling</source>
        <translation>Decke</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Wand</translation>
    </message>
    <message>
        <source>Emergency Record</source>
        <translation>Notaufzeichnung</translation>
    </message>
    <message>
        <source>VCA Overlay</source>
        <translation>VCA-Overlay</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Regel</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>Instant Playback</source>
        <translation>Sofortwiedergabe</translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation>1 Minute</translation>
    </message>
    <message>
        <source>2 Minutes</source>
        <translation>2 Minuten</translation>
    </message>
    <message>
        <source>3 Minutes</source>
        <translation>3 Minuten</translation>
    </message>
    <message>
        <source>5 Minutes</source>
        <translation>5 Minuten</translation>
    </message>
    <message>
        <source>10 Minutes</source>
        <translation>10 Minuten</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 Minuten</translation>
    </message>
    <message>
        <source>60 Minutes</source>
        <translation>60 Minuten</translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation>PTZ-Steuerung</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>Preset speichern</translation>
    </message>
    <message>
        <source>Go Preset</source>
        <translation>Preset anfahren</translation>
    </message>
    <message>
        <source>Go Tour</source>
        <translation>Tour starten</translation>
    </message>
    <message>
        <source>Close PTZ Control</source>
        <translation>PTZ-Steuerung schließen</translation>
    </message>
    <message>
        <source>Move Time</source>
        <translation>Zeit springen</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Close Instant Playback</source>
        <translation>Sofortwiedergabe schließen</translation>
    </message>
    <message>
        <source>Are you sure you want to stop recording?</source>
        <translation>Aufzeichnung wirklich beenden?</translation>
    </message>
    <message>
        <source>%1 Preset</source>
        <translation>Preset %1</translation>
    </message>
    <message>
        <source>%1 Tour</source>
        <translation>Tour %1</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::LogPanel</name>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>All System Log</source>
        <translation>Alle Systemprotokolle</translation>
    </message>
    <message>
        <source>All Device Log</source>
        <translation>Alle Geräteprotokolle</translation>
    </message>
    <message>
        <source>All User Log</source>
        <translation>Alle Benutzerprotokolle</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>CSV Export</source>
        <translation>CSV-Export</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Invalid search time </source>
        <translation>Ungültige Suchzeit </translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>csv Files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>The log could not be read.</source>
        <translation>Das Protokoll konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Screen of the last session</source>
        <translation>Bildschirm der letzten Sitzung</translation>
    </message>
    <message>
        <source>Connect</source>
        <comment>device log</comment>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <comment>device log</comment>
        <translation>Getrennt</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::MainPanel</name>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>Ungültige Benutzer-ID oder ungültiges Passwort</translation>
    </message>
    <message>
        <source>Program UnLock</source>
        <translation>Programm entsperren</translation>
    </message>
    <message>
        <source>Program Lock</source>
        <translation>Programm sperren</translation>
    </message>
    <message>
        <source>Are you sure you want to last session restore?</source>
        <translation>Letzte Sitzung wirklich wiederherstellen?</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>Bitte warten.</translation>
    </message>
    <message>
        <source>These changes could not be stored:</source>
        <translation>Diese Änderungen konnten nicht gespeichert werden:</translation>
    </message>
    <message>
        <source>The changes are still being applied.</source>
        <translation>Die Änderungen werden noch übernommen.</translation>
    </message>
    <message>
        <source>the configuration database could not be written (%1)</source>
        <translation>Die Konfigurationsdatenbank konnte nicht beschrieben werden (%1)</translation>
    </message>
    <message>
        <source>the changes could not be committed (%1)</source>
        <translation>Die Änderungen konnten nicht übernommen werden (%1)</translation>
    </message>
    <message>
        <source>Nothing of these changes was stored; the configuration is as it was.</source>
        <translation>Keine dieser Änderungen wurde gespeichert; die Konfiguration ist unverändert.</translation>
    </message>
    <message>
        <source>%1 could not be added</source>
        <translation>%1 konnte nicht hinzugefügt werden</translation>
    </message>
    <message>
        <source>%1 has no recorder</source>
        <translation>%1 hat keinen Rekorder</translation>
    </message>
    <message>
        <source>%1 could not be stored</source>
        <translation>%1 konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>%1 could not be removed</source>
        <translation>%1 konnte nicht entfernt werden</translation>
    </message>
    <message>
        <source>a map item of %1 could not be removed</source>
        <translation>Ein Kartenelement von %1 konnte nicht entfernt werden</translation>
    </message>
    <message>
        <source>group %1 could not be removed</source>
        <translation>Gruppe %1 konnte nicht entfernt werden</translation>
    </message>
    <message>
        <source>group %1 could not be stored</source>
        <translation>Gruppe %1 konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>user group %1 could not be removed</source>
        <translation>Benutzergruppe %1 konnte nicht entfernt werden</translation>
    </message>
    <message>
        <source>user group %1 could not be stored</source>
        <translation>Benutzergruppe %1 konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>user %1 could not be removed</source>
        <translation>Benutzer %1 konnte nicht entfernt werden</translation>
    </message>
    <message>
        <source>user %1 could not be stored</source>
        <translation>Benutzer %1 konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>an event policy could not be removed</source>
        <translation>Eine Ereignisregel konnte nicht entfernt werden</translation>
    </message>
    <message>
        <source>an event policy could not be stored</source>
        <translation>Eine Ereignisregel konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Users were changed: please log in again.</source>
        <translation>Benutzer geändert: bitte erneut anmelden.</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::MapPanelBottom</name>
    <message>
        <source>SnapShot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Close All</source>
        <translation>Alle schließen</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::PlaybackPanel</name>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Export Status</source>
        <translation>Exportstatus</translation>
    </message>
    <message>
        <source>USE DST</source>
        <translation>SZ VERWENDEN</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Disconnect All</source>
        <translation>Alle trennen</translation>
    </message>
    <message>
        <source>Move first</source>
        <translation>Zum Anfang</translation>
    </message>
    <message>
        <source>Fast rewind</source>
        <translation>Schneller Rücklauf</translation>
    </message>
    <message>
        <source>play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Fast forward</source>
        <translation>Schneller Vorlauf</translation>
    </message>
    <message>
        <source>Move last</source>
        <translation>Zum Ende</translation>
    </message>
    <message>
        <source>Step Backward</source>
        <translation>Schritt zurück</translation>
    </message>
    <message>
        <source>Step change</source>
        <translation>Schrittweite ändern</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>Schritt vor</translation>
    </message>
    <message>
        <source>1 Frame</source>
        <translation>1 Bild</translation>
    </message>
    <message>
        <source>5 Second</source>
        <translation>5 Sekunden</translation>
    </message>
    <message>
        <source>10 Second</source>
        <translation>10 Sekunden</translation>
    </message>
    <message>
        <source>30 Second</source>
        <translation>30 Sekunden</translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation>1 Minute</translation>
    </message>
    <message>
        <source>5 Minute</source>
        <translation>5 Minuten</translation>
    </message>
    <message>
        <source>10 Minute</source>
        <translation>10 Minuten</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Panoramic</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>2 Panoramic</source>
        <translation>2 Panorama</translation>
    </message>
    <message>
        <source>Main + 3Pane</source>
        <translation>Haupt + 3 Felder</translation>
    </message>
    <message>
        <source>4Pane</source>
        <translation>4 Felder</translation>
    </message>
    <message>
        <source>Panoramic + 2Pane</source>
        <translation>Panorama + 2 Felder</translation>
    </message>
    <message>
        <source>Main + 8Pane</source>
        <translation>Haupt + 8 Felder</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Image Rotation</source>
        <translation>Bilddrehung</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>Digitalzoom</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>Vollbild beenden</translation>
    </message>
    <message>
        <source>Close Digital Zoom</source>
        <translation>Digitalzoom schließen</translation>
    </message>
    <message>
        <source>0 degree</source>
        <translation>0 Grad</translation>
    </message>
    <message>
        <source>Clockwise 90 degrees</source>
        <translation>90 Grad im Uhrzeigersinn</translation>
    </message>
    <message>
        <source>Clockwise 180 degrees</source>
        <translation>180 Grad im Uhrzeigersinn</translation>
    </message>
    <message>
        <source>Counterclockwise 90 degrees</source>
        <translation>90 Grad gegen den Uhrzeigersinn</translation>
    </message>
    <message>
        <source>Counterclockwise 180 degrees</source>
        <translation>180 Grad gegen den Uhrzeigersinn</translation>
    </message>
    <message>
        <source>Close Image Rotaion</source>
        <translation>Bilddrehung schließen</translation>
    </message>
    <message>
        <source>Fisheye Filter</source>
        <translation>Fischaugen-Filter</translation>
    </message>
    <message>
        <source>Celling</source>
        <translation>Decke</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Wand</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::QStreamPanel</name>
    <message>
        <source>Mic Volume</source>
        <translation>Mikrofonlautstärke</translation>
    </message>
    <message>
        <source>Audio Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Event Spot</source>
        <translation>Ereignis-Spot</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Disconnect All</source>
        <translation>Alle trennen</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Image Rotation</source>
        <translation>Bilddrehung</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>Digitalzoom</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>Open device web page</source>
        <translation>Webseite des Geräts öffnen</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>Vollbild beenden</translation>
    </message>
    <message>
        <source>Close Digital Zoom</source>
        <translation>Digitalzoom schließen</translation>
    </message>
    <message>
        <source>0 degree</source>
        <translation>0 Grad</translation>
    </message>
    <message>
        <source>Clockwise 90 degrees</source>
        <translation>90 Grad im Uhrzeigersinn</translation>
    </message>
    <message>
        <source>Clockwise 180 degrees</source>
        <translation>180 Grad im Uhrzeigersinn</translation>
    </message>
    <message>
        <source>Counterclockwise 90 degrees</source>
        <translation>90 Grad gegen den Uhrzeigersinn</translation>
    </message>
    <message>
        <source>Counterclockwise 180 degrees</source>
        <translation>180 Grad gegen den Uhrzeigersinn</translation>
    </message>
    <message>
        <source>Close Image Rotaion</source>
        <translation>Bilddrehung schließen</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <comment>tile state</comment>
        <translation>Getrennt</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::StatusPanel</name>
    <message>
        <source>All Devices</source>
        <translation>Alle Geräte</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Abgemeldet</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Aufzeichnung</translation>
    </message>
    <message>
        <source>CSV Export</source>
        <translation>CSV-Export</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>csv Files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::TabBar</name>
    <message>
        <source>Merge</source>
        <translation>Zusammenführen</translation>
    </message>
    <message>
        <source>Unmerge</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Save Layout</source>
        <translation>Layout speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::TabWidget</name>
    <message>
        <source>Close Display</source>
        <translation>Anzeige schließen</translation>
    </message>
    <message>
        <source>Add Live</source>
        <translation>Live hinzufügen</translation>
    </message>
    <message>
        <source>Add Playback</source>
        <translation>Wiedergabe hinzufügen</translation>
    </message>
    <message>
        <source>Add Status</source>
        <translation>Status hinzufügen</translation>
    </message>
    <message>
        <source>Add Log</source>
        <translation>Protokoll hinzufügen</translation>
    </message>
    <message>
        <source>Add Map</source>
        <translation>Karte hinzufügen</translation>
    </message>
    <message>
        <source>Add Event</source>
        <translation>Ereignis hinzufügen</translation>
    </message>
    <message>
        <source>Add DEC</source>
        <translation>Decoder hinzufügen</translation>
    </message>
    <message>
        <source>Add LPR</source>
        <translation>LPR hinzufügen</translation>
    </message>
    <message>
        <source>Live %1</source>
        <translation>Livebild %1</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>DEC</source>
        <translation>DEC</translation>
    </message>
    <message>
        <source>LPR</source>
        <translation>LPR</translation>
    </message>
    <message>
        <source>No More Live Display can be added</source>
        <translation>Es können keine weiteren Live-Anzeigen hinzugefügt werden</translation>
    </message>
    <message>
        <source>No More Playback Display can be added</source>
        <translation>Es können keine weiteren Wiedergabe-Anzeigen hinzugefügt werden</translation>
    </message>
    <message>
        <source>No More Map Display can be added</source>
        <translation>Es können keine weiteren Karten-Anzeigen hinzugefügt werden</translation>
    </message>
    <message>
        <source>No More Decoder Display can be added</source>
        <translation>Es können keine weiteren Decoder-Anzeigen hinzugefügt werden</translation>
    </message>
    <message>
        <source>No More Status Display can be added</source>
        <translation>Es können keine weiteren Status-Anzeigen hinzugefügt werden</translation>
    </message>
    <message>
        <source>No More Log Display can be added</source>
        <translation>Es können keine weiteren Protokoll-Anzeigen hinzugefügt werden</translation>
    </message>
    <message>
        <source>No More Event Display can be added</source>
        <translation>Es können keine weiteren Ereignis-Anzeigen hinzugefügt werden</translation>
    </message>
    <message>
        <source>No More LPR Display can be added</source>
        <translation>Es können keine weiteren LPR-Anzeigen hinzugefügt werden</translation>
    </message>
    <message>
        <source>tab close</source>
        <translation>Tab schließen</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::TitlebarEx</name>
    <message>
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Einrichtung</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>UnLock</source>
        <translation>Entsperren</translation>
    </message>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>Ungültige Benutzer-ID oder ungültiges Passwort</translation>
    </message>
</context>
<context>
    <name>Ruridure</name>
    <message>
        <source>The skin library %1 cannot be loaded: %2</source>
        <translation>Die Skin-Bibliothek %1 kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>Initialization of Data...</source>
        <translation>Daten werden initialisiert...</translation>
    </message>
    <message>
        <source>Initialization of Modules...</source>
        <translation>Module werden initialisiert...</translation>
    </message>
    <message>
        <source>Initialization of GUI...</source>
        <translation>Oberfläche wird initialisiert...</translation>
    </message>
    <message>
        <source>Initialization of Internal Process...</source>
        <translation>Interne Prozesse werden initialisiert...</translation>
    </message>
    <message>
        <source>Are you sure you want to exit the program?</source>
        <translation>Soll das Programm wirklich beendet werden?</translation>
    </message>
    <message>
        <source>Do you want unlock?</source>
        <translation>Entsperren?</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>Bitte warten.</translation>
    </message>
    <message>
        <source>Networkloss - Device : %1(%2)</source>
        <translation>Netzwerkverlust - Gerät : %1(%2)</translation>
    </message>
    <message>
        <source>Videoloss - Device : %1(%2)</source>
        <translation>Videoverlust - Gerät : %1(%2)</translation>
    </message>
    <message>
        <source>HDD Error - Device : %1(%2)</source>
        <translation>Festplattenfehler - Gerät : %1(%2)</translation>
    </message>
    <message>
        <source>Tampering - Device : %1(%2)</source>
        <translation>Sabotage - Gerät : %1(%2)</translation>
    </message>
    <message>
        <source>Flame Detection - Device : %1(%2)</source>
        <translation>Flammenerkennung - Gerät : %1(%2)</translation>
    </message>
    <message>
        <source>Failed to create recording file.[%1]</source>
        <translation>Die Aufnahmedatei konnte nicht angelegt werden.[%1]</translation>
    </message>
    <message>
        <source>Not enough space to record. You need free space of minimum 100Mbytes.[%1]</source>
        <translation>Nicht genug Speicherplatz für die Aufnahme. Es werden mindestens 100 MB freier Speicher benötigt.[%1]</translation>
    </message>
    <message>
        <source>Abnormally device is disconnected.[%1]</source>
        <translation>Die Verbindung zum Gerät wurde unerwartet getrennt.[%1]</translation>
    </message>
    <message>
        <source>Emergency record is supported up to 16 channels.</source>
        <translation>Die Notaufnahme ist für bis zu 16 Kanäle möglich.</translation>
    </message>
    <message>
        <source>The device is exited due to timeout.</source>
        <translation>Das Gerät wurde wegen Zeitüberschreitung beendet.</translation>
    </message>
</context>
<context>
    <name>RuridureClass</name>
    <message>
        <source>Ruridure</source>
        <translation>Ruridure</translation>
    </message>
</context>
<context>
    <name>SaveFileDialog</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Soll die Datei ersetzt werden?</translation>
    </message>
</context>
<context>
    <name>SelectDeviceDialog</name>
    <message>
        <source>Device List</source>
        <translation>Geräteliste</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>SelectTblDelegate</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>SystemLog</name>
    <message>
        <source>SYSTEM START</source>
        <translation>SYSTEMSTART</translation>
    </message>
    <message>
        <source>SYSTEM CLOSE</source>
        <translation>SYSTEM BEENDET</translation>
    </message>
    <message>
        <source>SETUP CHANGED</source>
        <translation>EINRICHTUNG GEÄNDERT</translation>
    </message>
    <message>
        <source>PREFERENCE CHANGED</source>
        <translation>EINSTELLUNGEN GEÄNDERT</translation>
    </message>
    <message>
        <source>SYSTEM LOGIN</source>
        <translation>SYSTEMANMELDUNG</translation>
    </message>
    <message>
        <source>SYSTEM LOGIN FAILED</source>
        <translation>SYSTEMANMELDUNG FEHLGESCHLAGEN</translation>
    </message>
    <message>
        <source>SYSTEM LOGOUT</source>
        <translation>SYSTEMABMELDUNG</translation>
    </message>
    <message>
        <source>SYSTEM LOCK</source>
        <translation>SYSTEM GESPERRT</translation>
    </message>
    <message>
        <source>SYSTEM UNLOCK</source>
        <translation>SYSTEM ENTSPERRT</translation>
    </message>
    <message>
        <source>SYSTEM LOCK FAILED</source>
        <translation>SYSTEMSPERRE FEHLGESCHLAGEN</translation>
    </message>
</context>
<context>
    <name>TimeLineGraphicsScene</name>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Bookmark #%1</source>
        <translation>Lesezeichen #%1</translation>
    </message>
</context>
<context>
    <name>UI::AddMapDialog</name>
    <message>
        <source>Add Map</source>
        <translation>Karte hinzufügen</translation>
    </message>
    <message>
        <source>Map Group :</source>
        <translation>Gruppe :</translation>
    </message>
    <message>
        <source>Name :</source>
        <translation>Name :</translation>
    </message>
    <message>
        <source>Map Image File</source>
        <translation>Kartenbilddatei</translation>
    </message>
    <message>
        <source>Image :</source>
        <translation>Bild :</translation>
    </message>
    <message>
        <source>Drag &amp; Drop Image</source>
        <translation>Bild hierher ziehen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please insert map name</source>
        <translation>Bitte einen Kartennamen eingeben</translation>
    </message>
    <message>
        <source>Please select map image</source>
        <translation>Bitte ein Kartenbild wählen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>UI::AddMapGroupDialog</name>
    <message>
        <source>Add Map Group</source>
        <translation>Kartengruppe hinzufügen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please insert map-group name</source>
        <translation>Bitte einen Namen für die Kartengruppe eingeben</translation>
    </message>
</context>
<context>
    <name>UI::AddMapItemGroupDialog</name>
    <message>
        <source>Add Item Group</source>
        <translation>Elementgruppe hinzufügen</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>Gruppenname</translation>
    </message>
    <message>
        <source>Group Color</source>
        <translation>Gruppenfarbe</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please insert group name</source>
        <translation>Bitte einen Gruppennamen eingeben</translation>
    </message>
</context>
<context>
    <name>UI::DXAULogInDlg</name>
    <message>
        <source>DXAU Login</source>
        <translation>DXAU-Anmeldung</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Anmelde-ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please Insert another user ID or Password.</source>
        <translation>Bitte eine andere Benutzer-ID oder ein anderes Passwort eingeben.</translation>
    </message>
</context>
<context>
    <name>UI::PxDECTreeView</name>
    <message>
        <source>Decoder</source>
        <translation>Decoder</translation>
    </message>
    <message>
        <source>Channel Reset</source>
        <translation>Kanal zurücksetzen</translation>
    </message>
    <message>
        <source>The decoder is still busy with a channel reset.</source>
        <translation>Der Decoder setzt noch einen Kanal zurück.</translation>
    </message>
    <message>
        <source>The channel reset failed.</source>
        <translation>Das Zurücksetzen des Kanals ist fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>UI::PxDeviceTreeView</name>
    <message>
        <source>Please wait.</source>
        <translation>Bitte warten.</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <source>Device Connect</source>
        <translation>Gerät verbinden</translation>
    </message>
    <message>
        <source>Device Disconnect</source>
        <translation>Gerät trennen</translation>
    </message>
    <message>
        <source>Open device web page</source>
        <translation>Webseite des Geräts öffnen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>QuickView</source>
        <translation>Schnellansicht</translation>
    </message>
    <message>
        <source>Rename failed.</source>
        <translation>Umbenennen fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Rename Device</source>
        <translation>Gerät umbenennen</translation>
    </message>
    <message>
        <source>Rename Success.</source>
        <translation>Erfolgreich umbenannt.</translation>
    </message>
    <message>
        <source>Rename failed. already has same name</source>
        <translation>Umbenennen fehlgeschlagen: Der Name ist bereits vergeben</translation>
    </message>
    <message>
        <source>The device order could not be saved.</source>
        <translation>Die Gerätereihenfolge konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Smart Discovery</source>
        <translation>Smart Discovery</translation>
    </message>
    <message>
        <source>Loading~</source>
        <translation>Wird geladen~</translation>
    </message>
</context>
<context>
    <name>UI::PxEventListView</name>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>Vollbild beenden</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>GERÄT</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>ADRESSE</translation>
    </message>
    <message>
        <source>EVENT</source>
        <translation>EREIGNIS</translation>
    </message>
    <message>
        <source>EVENTOUT</source>
        <translation>EREIGNISAUSGANG</translation>
    </message>
    <message>
        <source>TARGET</source>
        <translation>ZIEL</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>ZEIT</translation>
    </message>
</context>
<context>
    <name>UI::PxFavoriteTreeView</name>
    <message>
        <source>Execution</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>Default Execution Setting</source>
        <translation>Standard-Ausführung</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Add Layout</source>
        <translation>Layout hinzufügen</translation>
    </message>
    <message>
        <source>Over All</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Layout Sequence</source>
        <translation>Layoutsequenz</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Favorit</translation>
    </message>
    <message>
        <source>The favorite could not be saved.</source>
        <translation>Der Favorit konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The favorite could not be deleted.</source>
        <translation>Der Favorit konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>The favorite order could not be saved.</source>
        <translation>Die Reihenfolge der Favoriten konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>UI::PxGroupTreeView</name>
    <message>
        <source>Device Connect</source>
        <translation>Gerät verbinden</translation>
    </message>
    <message>
        <source>Device Disconnect</source>
        <translation>Gerät trennen</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Panel MAX.CH Over</source>
        <translation>Maximale Kanalzahl des Panels überschritten</translation>
    </message>
    <message>
        <source>The group could not be saved.</source>
        <translation>Die Gruppe konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The groups could not be saved.</source>
        <translation>Die Gruppen konnten nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>UI::PxMapTreeView</name>
    <message>
        <source>Add Map Group</source>
        <translation>Kartengruppe hinzufügen</translation>
    </message>
    <message>
        <source>Add Map</source>
        <translation>Karte hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>The map could not be deleted.</source>
        <translation>Die Karte konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>The map group could not be stored.</source>
        <translation>Die Kartengruppe konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The map could not be stored.</source>
        <translation>Die Karte konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The maps could not be saved.</source>
        <translation>Die Karten konnten nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>UI::QAddFavoriteDialog</name>
    <message>
        <source>Add Favorite</source>
        <translation>Favorit hinzufügen</translation>
    </message>
    <message>
        <source>Run as startup default</source>
        <translation>Beim Start ausführen</translation>
    </message>
</context>
<context>
    <name>UI::QAddLayoutFavoriteDialog</name>
    <message>
        <source>Add Layout</source>
        <translation>Layout hinzufügen</translation>
    </message>
</context>
<context>
    <name>UI::QAddLayoutSequenceChildeFavoriteDialog</name>
    <message>
        <source>Add Layout</source>
        <translation>Layout hinzufügen</translation>
    </message>
    <message>
        <source>Dwell(sec)</source>
        <translation>Verweilzeit (s)</translation>
    </message>
</context>
<context>
    <name>UI::QAddLayoutSequenceFavoriteDialog</name>
    <message>
        <source>Add Layout Sequence</source>
        <translation>Layoutsequenz hinzufügen</translation>
    </message>
</context>
<context>
    <name>UI::QDECLoadFileDialog</name>
    <message>
        <source>Load File</source>
        <translation>Datei laden</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD-Karte</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please select a file.</source>
        <translation>Bitte eine Datei wählen.</translation>
    </message>
</context>
<context>
    <name>UI::QEasyInstallLogin</name>
    <message>
        <source>Smart Discovery</source>
        <translation>Smart Discovery</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Anmelde-ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Invalid Device Address</source>
        <translation>Ungültige Geräteadresse</translation>
    </message>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>Ungültige Benutzer-ID oder ungültiges Passwort</translation>
    </message>
    <message>
        <source>Device Connect Failed</source>
        <translation>Verbindung zum Gerät fehlgeschlagen</translation>
    </message>
    <message>
        <source>Please Insert your ID or Password.</source>
        <translation>Bitte ID oder Passwort eingeben.</translation>
    </message>
</context>
<context>
    <name>UI::QEventDeviceListDialog</name>
    <message>
        <source>Device List</source>
        <translation>Geräteliste</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>UI::QEventERecordDialog</name>
    <message>
        <source>Emergency Record</source>
        <translation>Notaufzeichnung</translation>
    </message>
</context>
<context>
    <name>UI::QEventEventSpotDialog</name>
    <message>
        <source>Event Spot</source>
        <translation>Ereignis-Spot</translation>
    </message>
    <message>
        <source>Dwell Time</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Live %1</source>
        <translation>Livebild %1</translation>
    </message>
</context>
<context>
    <name>UI::QEventPTZPresetDialog</name>
    <message>
        <source>PTZ Preset</source>
        <translation>PTZ-Preset</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Preset %1</source>
        <translation>Preset %1</translation>
    </message>
</context>
<context>
    <name>UI::QEventPopupWindowSettingDialog</name>
    <message>
        <source>Popup Window</source>
        <translation>Pop-up-Fenster</translation>
    </message>
    <message>
        <source>Dwell Time</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 Monitor(P)</source>
        <translation>Monitor %1 (P)</translation>
    </message>
    <message>
        <source>%1 Monitor</source>
        <translation>Monitor %1</translation>
    </message>
</context>
<context>
    <name>UI::QEventRadioDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>UI::QEventScheduleTableView</name>
    <message>
        <source>ALL</source>
        <translation>ALLE</translation>
    </message>
    <message>
        <source>MON</source>
        <translation>MO</translation>
    </message>
    <message>
        <source>TUE</source>
        <translation>DI</translation>
    </message>
    <message>
        <source>WED</source>
        <translation>MI</translation>
    </message>
    <message>
        <source>THU</source>
        <translation>DO</translation>
    </message>
    <message>
        <source>FRI</source>
        <translation>FR</translation>
    </message>
    <message>
        <source>SAT</source>
        <translation>SA</translation>
    </message>
    <message>
        <source>SUN</source>
        <translation>SO</translation>
    </message>
</context>
<context>
    <name>UI::QEventSoundDialog</name>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Select Sound file</source>
        <translation>Tondatei wählen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>USER MODE</source>
        <translation>BENUTZERMODUS</translation>
    </message>
    <message>
        <source>wav files (*.wav);;All files (*)</source>
        <translation>WAV-Dateien (*.wav);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>UI::QEventTargetDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>UI::QEventTriggerDialog</name>
    <message>
        <source>Trigger</source>
        <translation>Auslöser</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
</context>
<context>
    <name>UI::QEventTriggerTargetDialog</name>
    <message>
        <source>Trigger</source>
        <translation>Auslöser</translation>
    </message>
</context>
<context>
    <name>UI::QEventVAFieldDialog</name>
    <message>
        <source>VA Field</source>
        <translation>VA-Bereich</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Beliebig</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Eintreten</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Verlassen</translation>
    </message>
    <message>
        <source>Appear</source>
        <translation>Erscheinen</translation>
    </message>
    <message>
        <source>Disappear</source>
        <translation>Verschwinden</translation>
    </message>
</context>
<context>
    <name>UI::QEventVAIntrusionDialog</name>
    <message>
        <source>VA Intrusion</source>
        <translation>VA-Eindringen</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Beliebig</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Eintreten</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Verlassen</translation>
    </message>
    <message>
        <source>Appear</source>
        <translation>Erscheinen</translation>
    </message>
</context>
<context>
    <name>UI::QEventVALineDialog</name>
    <message>
        <source>VA Line</source>
        <translation>VA-Linie</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Beliebig</translation>
    </message>
    <message>
        <source>Clockwise</source>
        <translation>Im Uhrzeigersinn</translation>
    </message>
    <message>
        <source>CounterClockwise</source>
        <translation>Gegen den Uhrzeigersinn</translation>
    </message>
</context>
<context>
    <name>UI::QFavoriteDialogBase</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please log in to save a favorite.</source>
        <translation>Zum Speichern eines Favoriten bitte anmelden.</translation>
    </message>
    <message>
        <source>The same favorite name is already existing. Please use a different name of the favorite.</source>
        <translation>Ein Favorit mit diesem Namen existiert bereits. Bitte einen anderen Namen verwenden.</translation>
    </message>
    <message>
        <source>The favorite could not be saved.</source>
        <translation>Der Favorit konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>insert favorite name</source>
        <translation>Favoritennamen eingeben</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceDevice</name>
    <message>
        <source>Status check</source>
        <translation>Statusprüfung</translation>
    </message>
    <message>
        <source>Multi stream setup</source>
        <translation>Mehrfach-Stream</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Buffering</source>
        <translation>Pufferung</translation>
    </message>
    <message>
        <source>10 sec</source>
        <translation>10 s</translation>
    </message>
    <message>
        <source>20 sec</source>
        <translation>20 s</translation>
    </message>
    <message>
        <source>30 sec</source>
        <translation>30 s</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>2 min</source>
        <translation>2 min</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 min</translation>
    </message>
    <message>
        <source>Auto stream</source>
        <translation>Auto-Stream</translation>
    </message>
    <message>
        <source>1st stream</source>
        <translation>1. Stream</translation>
    </message>
    <message>
        <source>2st stream</source>
        <translation>2. Stream</translation>
    </message>
    <message>
        <source>Not Used</source>
        <translation>Nicht verwendet</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Verwendet</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceDialog</name>
    <message>
        <source>Preference</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Emergency Record</source>
        <translation>Notaufzeichnung</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Storage Path</source>
        <translation>Speicherpfad</translation>
    </message>
    <message>
        <source>%1: %2 - %3</source>
        <translation>%1: %2 - %3</translation>
    </message>
    <message>
        <source>no folder is chosen.</source>
        <translation>Es ist kein Ordner gewählt.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 ist kein Ordner.</translation>
    </message>
    <message>
        <source>the folder %1 does not exist.</source>
        <translation>Der Ordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>Automatic Restore</source>
        <translation>Automatische Wiederherstellung</translation>
    </message>
    <message>
        <source>enter minutes from 1 to 60.</source>
        <translation>Minuten von 1 bis 60 eingeben.</translation>
    </message>
    <message>
        <source>Event Time (s)</source>
        <translation>Ereigniszeit (s)</translation>
    </message>
    <message>
        <source>enter seconds from 1 to 3600.</source>
        <translation>Sekunden von 1 bis 3600 eingeben.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be created.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be written.</source>
        <translation>In den Ordner %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The preferences could not be saved to %1.</source>
        <translation>Die Einstellungen konnten nicht in %1 gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceDisplay</name>
    <message>
        <source>OSD display</source>
        <translation>OSD-Anzeige</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Record status</source>
        <translation>Aufzeichnungsstatus</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>Camera name</source>
        <translation>Kameraname</translation>
    </message>
    <message>
        <source>Display Button</source>
        <translation>Anzeigetasten</translation>
    </message>
    <message>
        <source>Mic</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Event alert</source>
        <translation>Ereignisalarm</translation>
    </message>
    <message>
        <source>Dwell Time</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>3 sec</source>
        <translation>3 s</translation>
    </message>
    <message>
        <source>5 sec</source>
        <translation>5 s</translation>
    </message>
    <message>
        <source>10 sec</source>
        <translation>10 s</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceEmergencyRecord</name>
    <message>
        <source>Storage Path</source>
        <translation>Speicherpfad</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Verzeichnis</translation>
    </message>
    <message>
        <source>Record stream</source>
        <translation>Aufzeichnungsstream</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Stream</translation>
    </message>
    <message>
        <source>Storage Period</source>
        <translation>Speicherdauer</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>1st stream</source>
        <translation>1. Stream</translation>
    </message>
    <message>
        <source>2st stream</source>
        <translation>2. Stream</translation>
    </message>
    <message>
        <source>1 minutes</source>
        <translation>1 Minute</translation>
    </message>
    <message>
        <source>3 minutes</source>
        <translation>3 Minuten</translation>
    </message>
    <message>
        <source>5 minutes</source>
        <translation>5 Minuten</translation>
    </message>
    <message>
        <source>10 minutes</source>
        <translation>10 Minuten</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceLog</name>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Storage Period</source>
        <translation>Speicherdauer</translation>
    </message>
    <message>
        <source>Output Count</source>
        <translation>Ausgabeanzahl</translation>
    </message>
    <message>
        <source>3 months</source>
        <translation>3 Monate</translation>
    </message>
    <message>
        <source>4 months</source>
        <translation>4 Monate</translation>
    </message>
    <message>
        <source>5 months</source>
        <translation>5 Monate</translation>
    </message>
    <message>
        <source>6 months</source>
        <translation>6 Monate</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceMap</name>
    <message>
        <source>Event Alert</source>
        <translation>Ereignisalarm</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Event Time (s)</source>
        <translation>Ereigniszeit (s)</translation>
    </message>
    <message>
        <source>1-3600</source>
        <translation>1-3600</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceSystem</name>
    <message>
        <source>Date time format</source>
        <translation>Datums-/Zeitformat</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Modified language will be applied after restarting the program.</source>
        <translation>Die geänderte Sprache wird nach einem Neustart des Programms übernommen.</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Verzeichnis</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceUser</name>
    <message>
        <source>Automatic login</source>
        <translation>Automatische Anmeldung</translation>
    </message>
    <message>
        <source>Program starts automatically login</source>
        <translation>Beim Programmstart automatisch anmelden</translation>
    </message>
    <message>
        <source>Logout without user confirmation</source>
        <translation>Abmelden ohne Bestätigung</translation>
    </message>
    <message>
        <source>Automatic Lock &amp; logout</source>
        <translation>Automatisch sperren und abmelden</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>Sicherheit</translation>
    </message>
    <message>
        <source>Automatic Restore</source>
        <translation>Automatische Wiederherstellung</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Side Panel Position</source>
        <translation>Position der Seitenleiste</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>10 min</source>
        <translation>10 min</translation>
    </message>
    <message>
        <source>20 min</source>
        <translation>20 min</translation>
    </message>
    <message>
        <source>30 min</source>
        <translation>30 min</translation>
    </message>
    <message>
        <source>40 min</source>
        <translation>40 min</translation>
    </message>
    <message>
        <source>50 min</source>
        <translation>50 min</translation>
    </message>
    <message>
        <source>60 min</source>
        <translation>60 min</translation>
    </message>
    <message>
        <source>Level 1</source>
        <translation>Stufe 1</translation>
    </message>
    <message>
        <source>Level 2</source>
        <translation>Stufe 2</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>User: Automatic login needs the account of a logged-in user.</source>
        <translation>Benutzer: Die automatische Anmeldung braucht das Konto eines angemeldeten Benutzers.</translation>
    </message>
</context>
<context>
    <name>UI::QProgramLockLogin</name>
    <message>
        <source>Program Lock</source>
        <translation>Programm sperren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please Insert your ID or Password</source>
        <translation>Bitte ID oder Passwort eingeben</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Anmelde-ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
</context>
<context>
    <name>UI::QProgramLogin</name>
    <message>
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation>ANMELDEN</translation>
    </message>
    <message>
        <source>LOG OUT</source>
        <translation>ABMELDEN</translation>
    </message>
    <message>
        <source>Please Insert your ID or Password</source>
        <translation>Bitte ID oder Passwort eingeben</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Anmelde-ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
</context>
<context>
    <name>UI::QPxSidePanel</name>
    <message>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <source>Smart Discovery</source>
        <translation>Smart Discovery</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Favorit</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation>Decoder</translation>
    </message>
</context>
<context>
    <name>UI::QPxSidePanelSearch</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
</context>
<context>
    <name>UI::QRenameDialog</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>insert device name</source>
        <translation>Gerätenamen eingeben</translation>
    </message>
</context>
<context>
    <name>UI::QSaveLayoutDialog</name>
    <message>
        <source>Save Layout</source>
        <translation>Layout speichern</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Please input name</source>
        <translation>Bitte einen Namen eingeben</translation>
    </message>
    <message>
        <source>The inputed name already exists. Please re-input name</source>
        <translation>Der eingegebene Name existiert bereits. Bitte einen anderen Namen eingeben</translation>
    </message>
</context>
<context>
    <name>UI::QSavePresetDialog</name>
    <message>
        <source>Save Preset</source>
        <translation>Preset speichern</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Go Preset</source>
        <translation>Preset anfahren</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Los</translation>
    </message>
    <message>
        <source>Go Tour</source>
        <translation>Tour starten</translation>
    </message>
</context>
<context>
    <name>UI::QSelecteLayoutDialog</name>
    <message>
        <source>Add Layout</source>
        <translation>Layout hinzufügen</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>UI::QSplashDialog</name>
    <message>
        <source>Initialization...</source>
        <translation>Initialisierung...</translation>
    </message>
</context>
<context>
    <name>UI::QTimeJumpDialog</name>
    <message>
        <source>Move Time</source>
        <translation>Zeit springen</translation>
    </message>
    <message>
        <source>Day / Time</source>
        <translation>Tag / Uhrzeit</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>UI::SetMapItemGroupDialog</name>
    <message>
        <source>Set Item Group</source>
        <translation>Elementgruppe festlegen</translation>
    </message>
    <message>
        <source>Group Add</source>
        <translation>Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>Gruppenname</translation>
    </message>
    <message>
        <source>Group Color</source>
        <translation>Gruppenfarbe</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Please select group</source>
        <translation>Bitte eine Gruppe wählen</translation>
    </message>
    <message>
        <source>The item group could not be stored.</source>
        <translation>Die Elementgruppe konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>UI::Titlebar</name>
    <message>
        <source>Close System</source>
        <translation>System schließen</translation>
    </message>
    <message>
        <source>minimal System</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Max System</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Normal Size System</source>
        <translation>Normale Größe</translation>
    </message>
    <message>
        <source>System Menu</source>
        <translation>Systemmenü</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Umschalten</translation>
    </message>
</context>
<context>
    <name>UserLog</name>
    <message>
        <source>USER LOGIN</source>
        <translation>BENUTZERANMELDUNG</translation>
    </message>
    <message>
        <source>USER LOGOUT</source>
        <translation>BENUTZERABMELDUNG</translation>
    </message>
    <message>
        <source>USER LOGIN FAILED</source>
        <translation>BENUTZERANMELDUNG FEHLGESCHLAGEN</translation>
    </message>
    <message>
        <source>SETUP DEVICE CHANGED</source>
        <translation>EINRICHTUNG GERÄT GEÄNDERT</translation>
    </message>
    <message>
        <source>SETUP USER CHANGED</source>
        <translation>EINRICHTUNG BENUTZER GEÄNDERT</translation>
    </message>
    <message>
        <source>SETUP EVENT CHANGED</source>
        <translation>EINRICHTUNG EREIGNIS GEÄNDERT</translation>
    </message>
    <message>
        <source>SETUP EXPORT SUCCESS</source>
        <translation>EINRICHTUNG EXPORT ERFOLGREICH</translation>
    </message>
    <message>
        <source>SETUP EXPORT FAILED</source>
        <translation>EINRICHTUNG EXPORT FEHLGESCHLAGEN</translation>
    </message>
    <message>
        <source>SETUP IMPORT SUCCESS</source>
        <translation>EINRICHTUNG IMPORT ERFOLGREICH</translation>
    </message>
    <message>
        <source>SETUP IMPORT FAILED</source>
        <translation>EINRICHTUNG IMPORT FEHLGESCHLAGEN</translation>
    </message>
    <message>
        <source>PREFERENCE CHANGED</source>
        <translation>EINSTELLUNGEN GEÄNDERT</translation>
    </message>
    <message>
        <source>PREFERENCE SYSTEM CHANGED</source>
        <translation>EINSTELLUNG SYSTEM GEÄNDERT</translation>
    </message>
    <message>
        <source>PREFERENCE DEVICE CHANGED</source>
        <translation>EINSTELLUNG GERÄT GEÄNDERT</translation>
    </message>
    <message>
        <source>PREFERENCE DISPLAY CHANGED</source>
        <translation>EINSTELLUNG ANZEIGE GEÄNDERT</translation>
    </message>
    <message>
        <source>PREFERENCE USER CHANGED</source>
        <translation>EINSTELLUNG BENUTZER GEÄNDERT</translation>
    </message>
    <message>
        <source>PREFERENCE LOG CHANGED</source>
        <translation>EINSTELLUNG PROTOKOLL GEÄNDERT</translation>
    </message>
    <message>
        <source>PREFERENCE ERECORD CHANGED</source>
        <translation>EINSTELLUNG NOTAUFZEICHNUNG GEÄNDERT</translation>
    </message>
    <message>
        <source>CUSTOM LAYOUT ADD</source>
        <translation>EIGENES LAYOUT HINZUGEFÜGT</translation>
    </message>
    <message>
        <source>CUSTOM LAYOUT DELETE</source>
        <translation>EIGENES LAYOUT GELÖSCHT</translation>
    </message>
    <message>
        <source>CUSTOM LAYOUT MODIFY</source>
        <translation>EIGENES LAYOUT GEÄNDERT</translation>
    </message>
    <message>
        <source>LAYOUT CHANGED</source>
        <translation>LAYOUT GEÄNDERT</translation>
    </message>
    <message>
        <source>FAVORITE ADD</source>
        <translation>FAVORIT HINZUGEFÜGT</translation>
    </message>
    <message>
        <source>FAVORITE DELETE</source>
        <translation>FAVORIT GELÖSCHT</translation>
    </message>
    <message>
        <source>FAVORITE MODIFY</source>
        <translation>FAVORIT GEÄNDERT</translation>
    </message>
    <message>
        <source>FAVORITE APPLY</source>
        <translation>FAVORIT ANGEWENDET</translation>
    </message>
    <message>
        <source>SMART DISCOVERY START</source>
        <translation>SMART DISCOVERY START</translation>
    </message>
    <message>
        <source>SMART DISCOVERY STOP</source>
        <translation>SMART DISCOVERY STOPP</translation>
    </message>
</context>
<context>
    <name>VxSetupDlg</name>
    <message>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Einrichtung</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Do you want to save the changed configuration.</source>
        <translation>Sollen die geänderten Einstellungen gespeichert werden?</translation>
    </message>
    <message>
        <source>Save Complete</source>
        <translation>Speichern abgeschlossen</translation>
    </message>
    <message>
        <source>Take back the refused user changes? Every other change stays, to be saved again.</source>
        <translation>Die abgelehnten Benutzeränderungen zurücknehmen? Alle anderen Änderungen bleiben erhalten und können erneut gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>ZUDPlayBackDeviceRootInfoWidget</name>
    <message>
        <source>REC Information</source>
        <translation>Aufzeichnungsinfo</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanäle</translation>
    </message>
</context>
<context>
    <name>ZUDPlayBackFuncWidget</name>
    <message>
        <source>Event Search</source>
        <translation>Ereignissuche</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Thumbnail</source>
        <translation>Miniaturbild</translation>
    </message>
    <message>
        <source>Bookmark</source>
        <translation>Lesezeichen</translation>
    </message>
</context>
<context>
    <name>ZUDPlayBackTimeRangeCtrl</name>
    <message>
        <source>1h</source>
        <translation>1 Std</translation>
    </message>
    <message>
        <source>MAX</source>
        <translation>MAX</translation>
    </message>
    <message>
        <source>1H</source>
        <translation>1 Std</translation>
    </message>
    <message>
        <source>4H</source>
        <translation>4 Std</translation>
    </message>
    <message>
        <source>12H</source>
        <translation>12 Std</translation>
    </message>
    <message>
        <source>1D</source>
        <translation>1 Tag</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
</context>
<context>
    <name>ZUDSearchCalendar</name>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Application already running</source>
        <translation>Das Programm läuft bereits</translation>
    </message>
    <message>
        <source>Ruridure cannot start</source>
        <translation>Ruridure kann nicht starten</translation>
    </message>
</context>
</TS>
