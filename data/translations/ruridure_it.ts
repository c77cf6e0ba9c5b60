<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>BookMarkRegisterWidget</name>
    <message>
        <source>Add Bookmark</source>
        <translation>Aggiungi segnalibro</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Bookmark 1</source>
        <translation>Segnalibro 1</translation>
    </message>
</context>
<context>
    <name>BookMarkSearchWidget</name>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
</context>
<context>
    <name>CDlgUpgradeFirmware</name>
    <message>
        <source>Firmware upgrade message</source>
        <translation>Aggiornamento firmware</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Upgrade Fail : Not Support Upgrade</source>
        <translation>Aggiornamento non riuscito : non supportato</translation>
    </message>
    <message>
        <source>Upgrade Fail : Invalid Version</source>
        <translation>Aggiornamento non riuscito : versione non valida</translation>
    </message>
    <message>
        <source>Upgrade Fail : Not Enough Space</source>
        <translation>Aggiornamento non riuscito : spazio insufficiente</translation>
    </message>
    <message>
        <source>Upgrade Fail : Disconnect</source>
        <translation>Aggiornamento non riuscito : disconnesso</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Select Firmware file</source>
        <translation>Seleziona il file del firmware</translation>
    </message>
    <message>
        <source>img files (*.img);; imgAll files (*.*)</source>
        <translation>File img (*.img);; Tutti i file (*.*)</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Completato</translation>
    </message>
    <message>
        <source>Upgrade Success</source>
        <translation>Aggiornamento riuscito</translation>
    </message>
</context>
<context>
    <name>CEventSearchPage</name>
    <message>
        <source>Alarm</source>
        <translation>Allarme</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Movimento</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Perdita video</translation>
    </message>
    <message>
        <source>Pin-Interrest</source>
        <translation>Punto di interesse</translation>
    </message>
    <message>
        <source>Panic</source>
        <translation>Panico</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>Rilevamento linea</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>Rilevamento area</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Assenza</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>Stazionamento</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>Manomissione</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>Rilevamento persone</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>Intrusione</translation>
    </message>
    <message>
        <source>All Event</source>
        <translation>Tutti gli eventi</translation>
    </message>
    <message>
        <source>All Ch</source>
        <translation>Tutti i canali</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>Attendere.</translation>
    </message>
    <message>
        <source>Event_</source>
        <translation>Evento_</translation>
    </message>
    <message>
        <source>CSV Export</source>
        <translation>Esporta CSV</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>The device did not answer the event search.</source>
        <translation>Il dispositivo non ha risposto alla ricerca degli eventi.</translation>
    </message>
    <message>
        <source>The device did not answer the request for this page of events.</source>
        <translation>Il dispositivo non ha risposto alla richiesta di questa pagina di eventi.</translation>
    </message>
    <message>
        <source>The device did not answer for every page of events: no file was written.</source>
        <translation>Il dispositivo non ha risposto per tutte le pagine di eventi: nessun file è stato scritto.</translation>
    </message>
</context>
<context>
    <name>CSearchPage</name>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>Book Mark</source>
        <translation>Segnalibro</translation>
    </message>
    <message>
        <source>POS Event</source>
        <translation>Evento POS</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Inizio</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>Pagina precedente</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Pagina successiva</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>VA Event</source>
        <translation>Evento VA</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Sconosciuto</translation>
    </message>
    <message>
        <source>The recorded range of the device is not known yet: tick Start and End to search a period of your own.</source>
        <translation>L&apos;intervallo registrato del dispositivo non è ancora noto: selezionare Inizio e Fine per cercare un periodo a scelta.</translation>
    </message>
</context>
<context>
    <name>ClipExportSetupDlg</name>
    <message>
        <source>Backup Export</source>
        <translation>Esportazione backup</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Ora di inizio</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Ora di fine</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Flusso</translation>
    </message>
    <message>
        <source>High Stream</source>
        <translation>Flusso alto</translation>
    </message>
    <message>
        <source>Low Stream</source>
        <translation>Flusso basso</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Viewer</source>
        <translation>Lettore</translation>
    </message>
    <message>
        <source>Video File</source>
        <translation>File video</translation>
    </message>
    <message>
        <source>Enable Hash</source>
        <translation>Abilita hash</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Nome file</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>File Size:</source>
        <translation>Dimensione file:</translation>
    </message>
    <message>
        <source>Requesting...</source>
        <translation>Richiesta in corso...</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Sconosciuto</translation>
    </message>
</context>
<context>
    <name>CsvFile</name>
    <message>
        <source>The file could not be saved:
%1
%2</source>
        <translation>Impossibile salvare il file:
%1
%2</translation>
    </message>
    <message>
        <source>No picture format has that extension.</source>
        <translation>Nessun formato di immagine ha questa estensione.</translation>
    </message>
</context>
<context>
    <name>DEVICE_INFO</name>
    <message>
        <source>Camera</source>
        <translation>Telecamera</translation>
    </message>
</context>
<context>
    <name>DecoderChannelAssignDlg</name>
    <message>
        <source>Ch %1</source>
        <translation>Can. %1</translation>
    </message>
    <message>
        <source>Channel Assign</source>
        <translation>Assegnazione canali</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>DeviceLog</name>
    <message>
        <source>DEVICE CONNECT</source>
        <translation>CONNESSIONE DISPOSITIVO</translation>
    </message>
    <message>
        <source>DEVICE CONNECT FAILED</source>
        <translation>CONNESSIONE DISPOSITIVO NON RIUSCITA</translation>
    </message>
    <message>
        <source>DEVICE DISCONNECT</source>
        <translation>DISCONNESSIONE DISPOSITIVO</translation>
    </message>
    <message>
        <source>DEVICE LOGIN</source>
        <translation>ACCESSO DISPOSITIVO</translation>
    </message>
    <message>
        <source>DEVICE LOGIN FAILED</source>
        <translation>ACCESSO DISPOSITIVO NON RIUSCITO</translation>
    </message>
    <message>
        <source>DEVICE EXPORT SUCCESS</source>
        <translation>ESPORTAZIONE DISPOSITIVO RIUSCITA</translation>
    </message>
    <message>
        <source>DEVICE EXPORT FAILED</source>
        <translation>ESPORTAZIONE DISPOSITIVO NON RIUSCITA</translation>
    </message>
    <message>
        <source>DEVICE PLAYBACK CONTROL</source>
        <translation>CONTROLLO RIPRODUZIONE DISPOSITIVO</translation>
    </message>
    <message>
        <source>DEVICE EMERGENCY RECORD START</source>
        <translation>AVVIO REGISTRAZIONE DI EMERGENZA</translation>
    </message>
    <message>
        <source>DEVICE EMERGENCY RECORD STOP</source>
        <translation>ARRESTO REGISTRAZIONE DI EMERGENZA</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE START</source>
        <translation>AVVIO AGGIORNAMENTO FIRMWARE</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE SUCCESS</source>
        <translation>AGGIORNAMENTO FIRMWARE RIUSCITO</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE REFUSED</source>
        <translation>AGGIORNAMENTO FIRMWARE RIFIUTATO</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE FAILED</source>
        <translation>AGGIORNAMENTO FIRMWARE NON RIUSCITO</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE STOP</source>
        <translation>ARRESTO AGGIORNAMENTO FIRMWARE</translation>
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
        <translation>Riproduzione</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>DISPOSITIVO</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>ORA</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Movimento</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Perdita video</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>Allarme %1</translation>
    </message>
    <message>
        <source>Trigger %1</source>
        <translation>Attivazione %1</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>HDD Error</source>
        <translation>Errore disco</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>Movimento VA</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>Rilevamento linea</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>Rilevamento area</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Assenza</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>Stazionamento</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>Manomissione</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>Rilevamento persone</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>Intrusione</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Sconosciuto</translation>
    </message>
    <message>
        <source>Type : %1&lt;br&gt;Name : %2&lt;br&gt;IP : %3&lt;br&gt;MAC : %4&lt;br&gt;TIME : %5</source>
        <translation>Tipo : %1&lt;br&gt;Nome : %2&lt;br&gt;IP : %3&lt;br&gt;MAC : %4&lt;br&gt;ORA : %5</translation>
    </message>
</context>
<context>
    <name>EventSearchPopupDlg</name>
    <message>
        <source>EventSearch</source>
        <translation>Ricerca eventi</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>EventTypeSelectorWidget</name>
    <message>
        <source>All Event</source>
        <translation>Tutti gli eventi</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Allarme</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Movimento</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Perdita video</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Testo</translation>
    </message>
    <message>
        <source>On Boot</source>
        <translation>All&apos;avvio</translation>
    </message>
    <message>
        <source>Manual Trigger</source>
        <translation>Trigger manuale</translation>
    </message>
    <message>
        <source>Network Loss</source>
        <translation>Perdita rete</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>Movimento VA</translation>
    </message>
    <message>
        <source>VA Tracking</source>
        <translation>Tracciamento VA</translation>
    </message>
    <message>
        <source>VA Cross</source>
        <translation>Attraversamento VA</translation>
    </message>
    <message>
        <source>VA Abandon</source>
        <translation>Abbandono VA</translation>
    </message>
    <message>
        <source>VA Removal</source>
        <translation>Rimozione VA</translation>
    </message>
    <message>
        <source>VA Enter</source>
        <translation>Ingresso VA</translation>
    </message>
    <message>
        <source>VA Face</source>
        <translation>VA Volto</translation>
    </message>
    <message>
        <source>VA Zone</source>
        <translation>Zona VA</translation>
    </message>
    <message>
        <source>VA Mine</source>
        <translation>VA Mina</translation>
    </message>
    <message>
        <source>VA Scene Change</source>
        <translation>VA Cambio scena</translation>
    </message>
    <message>
        <source>VA UnFocus</source>
        <translation>VA Sfocatura</translation>
    </message>
    <message>
        <source>VA Alarm</source>
        <translation>Allarme VA</translation>
    </message>
    <message>
        <source>Tampering</source>
        <translation>Manomissione</translation>
    </message>
    <message>
        <source>VA Line</source>
        <translation>Linea VA</translation>
    </message>
    <message>
        <source>VA Area</source>
        <translation>Area VA</translation>
    </message>
    <message>
        <source>VA Color</source>
        <translation>Colore VA</translation>
    </message>
    <message>
        <source>Radioactivity</source>
        <translation>Radioattività</translation>
    </message>
    <message>
        <source>VA Count</source>
        <translation>VA Conteggio</translation>
    </message>
    <message>
        <source>VA Exit</source>
        <translation>Uscita VA</translation>
    </message>
    <message>
        <source>VA Disappear</source>
        <translation>Scomparsa VA</translation>
    </message>
    <message>
        <source>VA Absent</source>
        <translation>Assenza VA</translation>
    </message>
    <message>
        <source>Voice Recognition</source>
        <translation>Riconoscimento vocale</translation>
    </message>
</context>
<context>
    <name>ExportStatusDlg</name>
    <message>
        <source>Backup Export Status</source>
        <translation>Stato esportazione backup</translation>
    </message>
    <message>
        <source>Reset Status</source>
        <translation>Azzera stato</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>LPRSetupDlg</name>
    <message>
        <source>LPR Setup</source>
        <translation>Configurazione LPR</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connetti</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>ID di accesso</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Server IP</source>
        <translation>IP server</translation>
    </message>
    <message>
        <source>Server Port</source>
        <translation>Porta server</translation>
    </message>
    <message>
        <source>Use LPR</source>
        <translation>Usa LPR</translation>
    </message>
    <message>
        <source>Failed to save the settings</source>
        <translation>Impossibile salvare le impostazioni</translation>
    </message>
    <message>
        <source>The LPR server connection failed</source>
        <translation>Connessione al server LPR non riuscita</translation>
    </message>
    <message>
        <source>Failed to load data</source>
        <translation>Impossibile caricare i dati</translation>
    </message>
</context>
<context>
    <name>LPRSetupTblView</name>
    <message>
        <source>No.</source>
        <translation>N.</translation>
    </message>
    <message>
        <source>LPR DEVICE</source>
        <translation>DISPOSITIVO LPR</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>DISPOSITIVO</translation>
    </message>
</context>
<context>
    <name>LPRSidePanel</name>
    <message>
        <source>Start Time</source>
        <translation>Ora di inizio</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Ora di fine</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numero</translation>
    </message>
    <message>
        <source>Gate</source>
        <translation>Varco</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>The LPR server connection failed</source>
        <translation>Connessione al server LPR non riuscita</translation>
    </message>
    <message>
        <source>The LPR server did not answer</source>
        <translation>Il server LPR non ha risposto</translation>
    </message>
    <message>
        <source>Failed to load data</source>
        <translation>Impossibile caricare i dati</translation>
    </message>
</context>
<context>
    <name>LPRSidePanelHDR</name>
    <message>
        <source>LPR Setup</source>
        <translation>Configurazione LPR</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
</context>
<context>
    <name>LiveSnapshot</name>
    <message>
        <source>%1 Files (*.%2);;%3 Files (*.%4);;All Files (*)</source>
        <translation>File %1 (*.%2);;File %3 (*.%4);;Tutti i file (*)</translation>
    </message>
</context>
<context>
    <name>MapBottomControl</name>
    <message>
        <source>Show/Hide Side Menu</source>
        <translation>Mostra/nascondi menu laterale</translation>
    </message>
    <message>
        <source>View / Edit Mode Change</source>
        <translation>Cambia modalità visualizza/modifica</translation>
    </message>
    <message>
        <source>Show Group Color</source>
        <translation>Mostra colore gruppo</translation>
    </message>
    <message>
        <source>Show Device Name</source>
        <translation>Mostra nome dispositivo</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tutti</translation>
    </message>
</context>
<context>
    <name>MapCommander</name>
    <message>
        <source>The item could not be saved.</source>
        <translation>Impossibile salvare l&apos;elemento.</translation>
    </message>
    <message>
        <source>The item could not be deleted.</source>
        <translation>Impossibile eliminare l&apos;elemento.</translation>
    </message>
</context>
<context>
    <name>MapGraphicsView</name>
    <message>
        <source>Map</source>
        <translation>Mappa</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppo</translation>
    </message>
    <message>
        <source>Delete Item(s)</source>
        <translation>Elimina elementi</translation>
    </message>
    <message>
        <source>Set Group</source>
        <translation>Imposta gruppo</translation>
    </message>
    <message>
        <source>Remove Group(s)</source>
        <translation>Rimuovi gruppi</translation>
    </message>
    <message>
        <source>Quick View</source>
        <translation>Vista rapida</translation>
    </message>
    <message>
        <source>Multi View</source>
        <translation>Vista multipla</translation>
    </message>
    <message>
        <source>Close Map</source>
        <translation>Chiudi mappa</translation>
    </message>
    <message>
        <source>Close Full Screen</source>
        <translation>Esci da schermo intero</translation>
    </message>
    <message>
        <source>Go To Link Map</source>
        <translation>Vai alla mappa collegata</translation>
    </message>
    <message>
        <source>SnapShot</source>
        <translation>Istantanea</translation>
    </message>
    <message>
        <source>Show Group Color</source>
        <translation>Mostra colore gruppo</translation>
    </message>
    <message>
        <source>Show Device Name</source>
        <translation>Mostra nome dispositivo</translation>
    </message>
    <message>
        <source>Show Side Menu</source>
        <translation>Mostra menu laterale</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Schermo intero</translation>
    </message>
    <message>
        <source>Mode Change</source>
        <translation>Cambia modalità</translation>
    </message>
    <message>
        <source>Go To Edit Mode</source>
        <translation>Passa a modifica</translation>
    </message>
    <message>
        <source>Go To View Mode</source>
        <translation>Passa a visualizzazione</translation>
    </message>
    <message>
        <source>The item group could not be saved.</source>
        <translation>Impossibile salvare il gruppo di elementi.</translation>
    </message>
    <message>
        <source>The map items could not be saved.</source>
        <translation>Impossibile salvare gli elementi della mappa.</translation>
    </message>
    <message>
        <source>You are not allowed to view this camera.</source>
        <translation>Non si dispone dell&apos;autorizzazione a visualizzare questa telecamera.</translation>
    </message>
</context>
<context>
    <name>MapGraphicsViewZoomWidget</name>
    <message>
        <source>Zoom in</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Riduci</translation>
    </message>
</context>
<context>
    <name>MapItemGroupColors</name>
    <message>
        <source>Red</source>
        <translation>Rosso</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blu</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Giallo</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Ciano</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grigio</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Nero</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Bianco</translation>
    </message>
</context>
<context>
    <name>MapSidePanel</name>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Proprietà</translation>
    </message>
</context>
<context>
    <name>MapWidgetTitle</name>
    <message>
        <source>Edit Mode</source>
        <translation>Modalità modifica</translation>
    </message>
    <message>
        <source>Edit On/Off</source>
        <translation>Modifica sì/no</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>PlayBackCtrlWidget</name>
    <message>
        <source>Continuous</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Movimento</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Allarme</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Perdita video</translation>
    </message>
    <message>
        <source>Panic</source>
        <translation>Panico</translation>
    </message>
    <message>
        <source>Scroll Left</source>
        <translation>Scorri a sinistra</translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation>Scorri a destra</translation>
    </message>
</context>
<context>
    <name>PosEventSearchWidget</name>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>A keyword cannot hold &quot;,&quot; or &quot;=&quot;.</source>
        <translation>Una parola chiave non può contenere &quot;,&quot; o &quot;=&quot;.</translation>
    </message>
</context>
<context>
    <name>PropertiesDockWidget</name>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Model : </source>
        <translation>Modello : </translation>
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
        <translation>Nome dispositivo : </translation>
    </message>
    <message>
        <source>Device Group : </source>
        <translation>Gruppo dispositivi : </translation>
    </message>
    <message>
        <source>Group Select</source>
        <translation>Scelta gruppo</translation>
    </message>
    <message>
        <source>Group Color</source>
        <translation>Colore gruppo</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>Nome dispositivo</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Colore testo</translation>
    </message>
    <message>
        <source>Text Area Color</source>
        <translation>Colore sfondo testo</translation>
    </message>
    <message>
        <source>Device Icon</source>
        <translation>Icona dispositivo</translation>
    </message>
    <message>
        <source>Device Color</source>
        <translation>Colore dispositivo</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Raggio</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direzione</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angolo</translation>
    </message>
    <message>
        <source>Event Time (s)</source>
        <translation>Durata evento (s)</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>Please enter a valid value: %1</source>
        <translation>Inserire un valore valido: %1</translation>
    </message>
    <message>
        <source>The map item could not be saved.</source>
        <translation>Impossibile salvare l&apos;elemento della mappa.</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Mappa</translation>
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
        <translation>Movimento</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Perdita video</translation>
    </message>
    <message>
        <source>Networkloss</source>
        <translation>Perdita rete</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Allarme</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>Allarme %1</translation>
    </message>
    <message>
        <source>Trigger %1</source>
        <translation>Attivazione %1</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>HDD Error</source>
        <translation>Errore disco</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>Movimento VA</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>Rilevamento linea</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>Rilevamento area</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Assenza</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>Stazionamento</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>Manomissione</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>Rilevamento persone</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>Intrusione</translation>
    </message>
    <message>
        <source>Flame Detect</source>
        <translation>Rilevamento fiamma</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Sconosciuto</translation>
    </message>
</context>
<context>
    <name>QAddDeviceDlg</name>
    <message>
        <source>Add device</source>
        <translation>Aggiungi dispositivo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>ID di accesso</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Please enter your Login ID and Password.</source>
        <translation>Inserire ID di accesso e password.</translation>
    </message>
    <message>
        <source>Connect Failed.</source>
        <translation>Connessione non riuscita.</translation>
    </message>
    <message>
        <source>Invalid User ID or Password.</source>
        <translation>ID utente o password non validi.</translation>
    </message>
    <message>
        <source>The model does not support.</source>
        <translation>Il modello non è supportato.</translation>
    </message>
    <message>
        <source>Internal Error.</source>
        <translation>Errore interno.</translation>
    </message>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>ID utente o password non validi</translation>
    </message>
</context>
<context>
    <name>QAddGroupDlg</name>
    <message>
        <source>Add Group</source>
        <translation>Aggiungi gruppo</translation>
    </message>
    <message>
        <source>Modify Group</source>
        <translation>Modifica gruppo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppo</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Selected device list</source>
        <translation>Dispositivi selezionati</translation>
    </message>
    <message>
        <source>Please select the device you want to add to the group</source>
        <translation>Selezionare i dispositivi da aggiungere al gruppo</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Root Group</source>
        <translation>Gruppo radice</translation>
    </message>
    <message>
        <source>Panel MAX.CH Over</source>
        <translation>Superato il numero massimo di canali del pannello</translation>
    </message>
    <message>
        <source>Please enter the group name.</source>
        <translation>Inserire il nome del gruppo.</translation>
    </message>
</context>
<context>
    <name>QAddUserDlg</name>
    <message>
        <source>Add User</source>
        <translation>Aggiungi utente</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Device Group</source>
        <translation>Gruppo dispositivi</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Preferito</translation>
    </message>
    <message>
        <source>Authority</source>
        <translation>Autorizzazioni</translation>
    </message>
    <message>
        <source>Modify User</source>
        <translation>Modifica utente</translation>
    </message>
</context>
<context>
    <name>QAddUserGroupDlg</name>
    <message>
        <source>Add User Group</source>
        <translation>Aggiungi gruppo utenti</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Authority</source>
        <translation>Autorizzazioni</translation>
    </message>
    <message>
        <source>Modify User Group</source>
        <translation>Modifica gruppo utenti</translation>
    </message>
</context>
<context>
    <name>QAssignIpDlg</name>
    <message>
        <source>Assign IP Address</source>
        <translation>Assegna indirizzo IP</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Info dispositivo</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modello</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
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
        <translation>Con più dispositivi gli indirizzi IP vengono assegnati in sequenza crescente a partire da quello iniziale. Subnet e gateway assumono i valori inseriti.</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>Indirizzo IP</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>Subnet</translation>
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
        <translation>Videosorveglianza in tempo reale</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>PTZ control function</source>
        <translation>Controllo PTZ</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Audio In / Out Control</source>
        <translation>Controllo ingresso / uscita audio</translation>
    </message>
    <message>
        <source>Emergency Recording</source>
        <translation>Registrazione di emergenza</translation>
    </message>
    <message>
        <source>Using Emergency Recording</source>
        <translation>Usa la registrazione di emergenza</translation>
    </message>
    <message>
        <source>Snap Shot</source>
        <translation>Istantanea</translation>
    </message>
    <message>
        <source>Using the snapshot feature</source>
        <translation>Usa la funzione istantanea</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Riproduzione</translation>
    </message>
    <message>
        <source>Using the playback functions</source>
        <translation>Usa le funzioni di riproduzione</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Using video backup feature</source>
        <translation>Usa il backup video</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Using status view</source>
        <translation>Usa la vista stato</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Using log view</source>
        <translation>Usa la vista registro</translation>
    </message>
    <message>
        <source>Log Backup</source>
        <translation>Backup registro</translation>
    </message>
    <message>
        <source>Using log backup</source>
        <translation>Usa il backup del registro</translation>
    </message>
</context>
<context>
    <name>QBackupWidgetDlg</name>
    <message>
        <source>Device, User, Backup all the settings associated with the event.</source>
        <translation>Esegue il backup di tutte le impostazioni di dispositivi, utenti ed eventi.</translation>
    </message>
    <message>
        <source>All previous settings registered will be deleted.</source>
        <translation>Tutte le impostazioni registrate finora verranno eliminate.</translation>
    </message>
    <message>
        <source>Device, User, Backup all settings associated with the event.</source>
        <translation>Esegue il backup di tutte le impostazioni di dispositivi, utenti ed eventi.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importa</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>The last Save could not be stored. Save again before exporting.</source>
        <translation>L&apos;ultimo salvataggio non è stato memorizzato. Salvare di nuovo prima di esportare.</translation>
    </message>
    <message>
        <source>Export Setup Infomation</source>
        <translation>Esporta configurazione</translation>
    </message>
    <message>
        <source>Backup file(*.db3)</source>
        <translation>File di backup(*.db3)</translation>
    </message>
    <message>
        <source>Import Setup Infomation</source>
        <translation>Importa configurazione</translation>
    </message>
    <message>
        <source>Import failure.</source>
        <translation>Importazione non riuscita.</translation>
    </message>
    <message>
        <source>Please restart a program.</source>
        <translation>Riavviare il programma.</translation>
    </message>
</context>
<context>
    <name>QCmnHeaderView</name>
    <message>
        <source>Title</source>
        <translation>Titolo</translation>
    </message>
    <message>
        <source>MODEL</source>
        <translation>MODELLO</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NOME</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>INDIRIZZO</translation>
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
        <translation>STATO</translation>
    </message>
    <message>
        <source>FUNCTION</source>
        <translation>FUNZIONE</translation>
    </message>
    <message>
        <source>DESCRIBED</source>
        <translation>DESCRIZIONE</translation>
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
        <translation>Non mostrare per 10 minuti</translation>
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
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fatto</translation>
    </message>
</context>
<context>
    <name>QCommonTblHeaderView</name>
    <message>
        <source>NAME</source>
        <translation>NOME</translation>
    </message>
    <message>
        <source>SIZE</source>
        <translation>DIMENSIONE</translation>
    </message>
    <message>
        <source>PROGRESSION</source>
        <translation>AVANZAMENTO</translation>
    </message>
    <message>
        <source>VIEW</source>
        <translation>VISTA</translation>
    </message>
    <message>
        <source>LPR SEARCH</source>
        <translation>RICERCA TARGHE</translation>
    </message>
</context>
<context>
    <name>QCommonTblListModel</name>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
</context>
<context>
    <name>QDeviceDlg</name>
    <message>
        <source>Group</source>
        <translation>Gruppo</translation>
    </message>
</context>
<context>
    <name>QDeviceListModel</name>
    <message>
        <source>Registered</source>
        <translation>Registrato</translation>
    </message>
    <message>
        <source>Not Registered</source>
        <translation>Non registrato</translation>
    </message>
</context>
<context>
    <name>QDeviceRegisterGroupDlg</name>
    <message>
        <source>Check device(s) %1 / %2</source>
        <translation>Verifica dispositivi %1 / %2</translation>
    </message>
    <message>
        <source>Change Account</source>
        <translation>Cambia account</translation>
    </message>
    <message>
        <source>Change Account %1 / %2</source>
        <translation>Cambia account %1 / %2</translation>
    </message>
    <message>
        <source>These devices refused the account and keep their own:</source>
        <translation>Questi dispositivi hanno rifiutato l&apos;account e mantengono il proprio:</translation>
    </message>
    <message>
        <source>These devices ask for their password without encryption, so it was not sent and the account was not checked. It is kept for them all the same; turn on SSL to have it checked:</source>
        <translation>Questi dispositivi chiedono la password senza crittografia, quindi non è stata inviata e l&apos;account non è stato verificato. L&apos;account viene assegnato comunque; attivare SSL per farlo verificare:</translation>
    </message>
    <message>
        <source>Reset device(s) %1 / %2</source>
        <translation>Azzeramento dispositivi %1 / %2</translation>
    </message>
    <message>
        <source>Restart device(s) %1 / %2</source>
        <translation>Riavvio dispositivi %1 / %2</translation>
    </message>
    <message>
        <source>Default device(s) %1 / %2</source>
        <translation>Ripristino di fabbrica %1 / %2</translation>
    </message>
    <message>
        <source>You can not update it at once some kind of model</source>
        <translation>Non è possibile aggiornare insieme modelli diversi</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Apri file</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>Aggiungi gruppo</translation>
    </message>
    <message>
        <source>Modify Group</source>
        <translation>Modifica gruppo</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Elimina gruppo</translation>
    </message>
    <message>
        <source>Device Search</source>
        <translation>Ricerca</translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Device Modify</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>All Group</source>
        <translation>Tutti i gruppi</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete the selected group(s)?</source>
        <translation>Eliminare i gruppi selezionati?</translation>
    </message>
    <message>
        <source>Are you sure to delete the selected devices.</source>
        <translation>Eliminare i dispositivi selezionati?</translation>
    </message>
    <message>
        <source>A device with the same address and port is already registered.</source>
        <translation>Un dispositivo con lo stesso indirizzo e la stessa porta è già registrato.</translation>
    </message>
    <message>
        <source>The same stream (address, port and path) is already registered.</source>
        <translation>Lo stesso flusso (indirizzo, porta e percorso) è già registrato.</translation>
    </message>
    <message>
        <source>A device with the same zero-configuration address and port is already registered.</source>
        <translation>Un dispositivo con lo stesso indirizzo zero-configuration e la stessa porta è già registrato.</translation>
    </message>
    <message>
        <source>The certificate of the device &quot;%1&quot; has changed. The connection was refused.</source>
        <translation>Il certificato del dispositivo &quot;%1&quot; è cambiato. La connessione è stata rifiutata.</translation>
    </message>
    <message>
        <source>The device &quot;%1&quot; shows a certificate that no known authority signed.
SHA-256 fingerprint:
%2
Trust this certificate for this device?</source>
        <translation>Il dispositivo &quot;%1&quot; presenta un certificato non firmato da alcuna autorità nota.
Impronta SHA-256:
%2
Considerare attendibile questo certificato per questo dispositivo?</translation>
    </message>
    <message>
        <source>The certificate of the device &quot;%1&quot; could not be kept: %2</source>
        <translation>Impossibile conservare il certificato del dispositivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>%1 Files (*.%1);;All Files (*)</source>
        <translation>File %1 (*.%1);;Tutti i file (*)</translation>
    </message>
</context>
<context>
    <name>QDeviceTblView</name>
    <message>
        <source>Add Device</source>
        <translation>Aggiungi dispositivo</translation>
    </message>
    <message>
        <source>Assign New IP</source>
        <translation>Assegna nuovo IP</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Manutenzione</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Riavvia</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Impostazioni di fabbrica</translation>
    </message>
</context>
<context>
    <name>QDeviceTreeView</name>
    <message>
        <source>Model</source>
        <translation>Modello</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Indirizzo</translation>
    </message>
    <message>
        <source>Mac</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Bps</source>
        <translation>bps</translation>
    </message>
    <message>
        <source>Fps</source>
        <translation>fps</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Risoluzione</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Reg.</translation>
    </message>
    <message>
        <source>Ver</source>
        <translation>Ver.</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>Esci da schermo intero</translation>
    </message>
</context>
<context>
    <name>QDiscoveryDlg</name>
    <message>
        <source>Please wait.</source>
        <translation>Attendere.</translation>
    </message>
    <message>
        <source>The request could not be sent to these devices:</source>
        <translation>Impossibile inviare la richiesta a questi dispositivi:</translation>
    </message>
    <message>
        <source>There are not enough addresses from %1 on for %2 devices.</source>
        <translation>Da %1 in poi non ci sono abbastanza indirizzi per %2 dispositivi.</translation>
    </message>
    <message>
        <source>Reset device(s) %1 / %2</source>
        <translation>Azzeramento dispositivi %1 / %2</translation>
    </message>
    <message>
        <source>Restart device(s) %1 / %2</source>
        <translation>Riavvio dispositivi %1 / %2</translation>
    </message>
    <message>
        <source>Default device(s) %1 / %2</source>
        <translation>Ripristino di fabbrica %1 / %2</translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>IP Device</source>
        <translation>Dispositivo IP</translation>
    </message>
    <message>
        <source>Onvif Device</source>
        <translation>Dispositivo ONVIF</translation>
    </message>
    <message>
        <source>IP Device v2</source>
        <translation>Dispositivo IP v2</translation>
    </message>
    <message>
        <source>Device Search</source>
        <translation>Ricerca dispositivi</translation>
    </message>
    <message>
        <source>items found.</source>
        <translation>elementi trovati.</translation>
    </message>
</context>
<context>
    <name>QEventDlg</name>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
    </message>
</context>
<context>
    <name>QEventRegisterDlg</name>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Add Event</source>
        <translation>Aggiungi evento</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Pianificazione</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Attivo</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Disattivo</translation>
    </message>
    <message>
        <source>These deleted devices were removed from the event policies that named them:
%1</source>
        <translation>Questi dispositivi eliminati sono stati rimossi dai criteri di evento che li indicavano:
%1</translation>
    </message>
</context>
<context>
    <name>QEventTblDelegate</name>
    <message>
        <source>Unknown (%1)</source>
        <translation>Sconosciuto (%1)</translation>
    </message>
</context>
<context>
    <name>QEventTblHeaderView</name>
    <message>
        <source>EVENT IN</source>
        <translation>EVENTO IN</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>DISPOSITIVO</translation>
    </message>
    <message>
        <source>EVENT OUT</source>
        <translation>EVENTO OUT</translation>
    </message>
    <message>
        <source>TARGET</source>
        <translation>DESTINAZIONE</translation>
    </message>
</context>
<context>
    <name>QEventTblView</name>
    <message>
        <source>%1 NVR(s), %2 Camera(s)</source>
        <translation>%1 NVR, %2 telecamere</translation>
    </message>
    <message>
        <source>%1 NVR(s)</source>
        <translation>%1 NVR</translation>
    </message>
    <message>
        <source>%1 Camera(s)</source>
        <translation>%1 telecamere</translation>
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
        <translation>NOME</translation>
    </message>
    <message>
        <source>All Event</source>
        <translation>Tutti gli eventi</translation>
    </message>
</context>
<context>
    <name>QFwUpgradeDlg</name>
    <message>
        <source>F/W Upgrade</source>
        <translation>Aggiornamento firmware</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>These devices are being upgraded already and were left as they are:</source>
        <translation>Questi dispositivi sono già in aggiornamento e sono stati lasciati così:</translation>
    </message>
    <message>
        <source>Firmware upgrades are still running. Stop them and close?</source>
        <translation>Aggiornamenti firmware ancora in corso. Interromperli e chiudere?</translation>
    </message>
</context>
<context>
    <name>QGlobalConfig</name>
    <message>
        <source>The configuration database %1 cannot be used: %2.</source>
        <translation>Il database di configurazione %1 non può essere usato: %2.</translation>
    </message>
</context>
<context>
    <name>QGroupTreeView</name>
    <message>
        <source>GROUP LIST</source>
        <translation>ELENCO GRUPPI</translation>
    </message>
</context>
<context>
    <name>QLoginQuestionDlg</name>
    <message>
        <source>Onvif Discovery</source>
        <translation>Rilevamento ONVIF</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>ID di accesso</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Please enter your Login ID</source>
        <translation>Inserire l&apos;ID di accesso</translation>
    </message>
</context>
<context>
    <name>QManualRegisterDlg</name>
    <message>
        <source>Please wait.</source>
        <translation>Attendere.</translation>
    </message>
    <message>
        <source>Successfully Connected</source>
        <translation>Connessione riuscita</translation>
    </message>
    <message>
        <source>The connection failed.</source>
        <translation>Connessione non riuscita.</translation>
    </message>
    <message>
        <source>Invalid User ID or Password.</source>
        <translation>ID utente o password non validi.</translation>
    </message>
    <message>
        <source>The model does not support.</source>
        <translation>Il modello non è supportato.</translation>
    </message>
    <message>
        <source>Zovero</source>
        <translation>Zovero</translation>
    </message>
    <message>
        <source>The login failed.(unknown error)</source>
        <translation>Accesso non riuscito. (errore sconosciuto)</translation>
    </message>
    <message>
        <source>The device asks for the password without encryption, so it was not sent and the login was not checked. Turn on SSL to check it.</source>
        <translation>Il dispositivo chiede la password senza crittografia, quindi non è stata inviata e l&apos;accesso non è stato verificato. Attivare SSL per verificarlo.</translation>
    </message>
    <message>
        <source>Please enter Device name.</source>
        <translation>Inserire il nome del dispositivo.</translation>
    </message>
    <message>
        <source>Please enter Zovero User ID.</source>
        <translation>Inserire l&apos;ID utente Zovero.</translation>
    </message>
    <message>
        <source>Please enter P2P Peer ID.</source>
        <translation>Inserire l&apos;ID peer P2P.</translation>
    </message>
    <message>
        <source>Please enter IP address name.</source>
        <translation>Inserire l&apos;indirizzo IP.</translation>
    </message>
    <message>
        <source>Please enter the address</source>
        <translation>Inserire l&apos;indirizzo</translation>
    </message>
    <message>
        <source>Connect Failed.</source>
        <translation>Connessione non riuscita.</translation>
    </message>
    <message>
        <source>Successfully Loaded</source>
        <translation>Caricamento riuscito</translation>
    </message>
    <message>
        <source>Failed to obtain device information. Please check the connection information.</source>
        <translation>Impossibile ottenere le informazioni del dispositivo. Verificare i dati di connessione.</translation>
    </message>
    <message>
        <source>Different input port and the device port. Do you want to change?</source>
        <translation>La porta inserita è diversa da quella del dispositivo. Cambiarla?</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>Tipo dispositivo</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Indirizzo</translation>
    </message>
    <message>
        <source>Http Port</source>
        <translation>Porta HTTP</translation>
    </message>
    <message>
        <source>Https Port</source>
        <translation>Porta HTTPS</translation>
    </message>
    <message>
        <source>Video Port</source>
        <translation>Porta video</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>ID di accesso</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protocollo</translation>
    </message>
    <message>
        <source>High Stream</source>
        <translation>Flusso alto</translation>
    </message>
    <message>
        <source>Low Stream</source>
        <translation>Flusso basso</translation>
    </message>
    <message>
        <source>Onvif Service URI</source>
        <translation>URI servizio ONVIF</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Canale</translation>
    </message>
    <message>
        <source>Use Zovero</source>
        <translation>Usa Zovero</translation>
    </message>
    <message>
        <source>Zovero User ID</source>
        <translation>ID utente Zovero</translation>
    </message>
    <message>
        <source>Search Port</source>
        <translation>Porta di ricerca</translation>
    </message>
    <message>
        <source>Callback Port</source>
        <translation>Porta di callback</translation>
    </message>
    <message>
        <source>High Stream URI</source>
        <translation>URI flusso alto</translation>
    </message>
    <message>
        <source>Low Stream URI</source>
        <translation>URI flusso basso</translation>
    </message>
    <message>
        <source>Recorder</source>
        <translation>Registratore</translation>
    </message>
    <message>
        <source>IP Camera</source>
        <translation>Telecamera IP</translation>
    </message>
    <message>
        <source>Onvif Camera</source>
        <translation>Telecamera ONVIF</translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation>RTSP</translation>
    </message>
    <message>
        <source>Recorder Type A</source>
        <translation>Registratore tipo A</translation>
    </message>
    <message>
        <source>NVR Camera</source>
        <translation>Telecamera NVR</translation>
    </message>
    <message>
        <source>Recorder Type B</source>
        <translation>Registratore tipo B</translation>
    </message>
    <message>
        <source>Recorder Type C</source>
        <translation>Registratore tipo C</translation>
    </message>
    <message>
        <source>Test Connection</source>
        <translation>Prova connessione</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Carica</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Add device</source>
        <translation>Aggiungi dispositivo</translation>
    </message>
    <message>
        <source>Modify device</source>
        <translation>Modifica dispositivo</translation>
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
        <translation>Tipo di connessione</translation>
    </message>
    <message>
        <source>SSL</source>
        <translation>SSL</translation>
    </message>
    <message>
        <source>Not Use</source>
        <translation>Non usare</translation>
    </message>
    <message>
        <source>P2P</source>
        <translation>P2P</translation>
    </message>
    <message>
        <source>Zovero ID</source>
        <translation>ID Zovero</translation>
    </message>
    <message>
        <source>PEER ID</source>
        <translation>ID PEER</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Completed</source>
        <translation>Completato</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Non riuscito</translation>
    </message>
    <message>
        <source>Rename Favorite</source>
        <translation>Rinomina preferito</translation>
    </message>
    <message>
        <source>Modify Favorite</source>
        <translation>Modifica preferito</translation>
    </message>
    <message>
        <source>Mic</source>
        <translation>Microfono</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Istantanea</translation>
    </message>
    <message>
        <source>Instant Playback</source>
        <translation>Riproduzione immediata</translation>
    </message>
    <message>
        <source>Ptz</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Image Rotation</source>
        <translation>Rotazione immagine</translation>
    </message>
    <message>
        <source>Close Sequence Mode</source>
        <translation>Chiudi modalità sequenza</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>Zoom digitale</translation>
    </message>
    <message>
        <source>Emergency Record</source>
        <translation>Registrazione di emergenza</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avanti</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom indietro</translation>
    </message>
    <message>
        <source>Iris Close</source>
        <translation>Chiudi iride</translation>
    </message>
    <message>
        <source>Iris Open</source>
        <translation>Apri iride</translation>
    </message>
    <message>
        <source>Focus Near</source>
        <translation>Fuoco vicino</translation>
    </message>
    <message>
        <source>Focus Far</source>
        <translation>Fuoco lontano</translation>
    </message>
    <message>
        <source>Smart Focus</source>
        <translation>Fuoco intelligente</translation>
    </message>
    <message>
        <source>Auto Focus</source>
        <translation>Messa a fuoco automatica</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Gestisci</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Riduci</translation>
    </message>
    <message>
        <source>Fast Backward Play</source>
        <translation>Riavvolgimento rapido</translation>
    </message>
    <message>
        <source>Step Backward</source>
        <translation>Passo indietro</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Riproduci/Pausa</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>Passo avanti</translation>
    </message>
    <message>
        <source>Fast Forward Play</source>
        <translation>Avanzamento rapido</translation>
    </message>
    <message>
        <source>Move Time</source>
        <translation>Vai all&apos;ora</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>The map image file cannot be found.</source>
        <translation>Il file immagine della mappa non è stato trovato.</translation>
    </message>
    <message>
        <source>The map image file is larger than 64 MiB.</source>
        <translation>Il file immagine della mappa supera 64 MiB.</translation>
    </message>
    <message>
        <source>The map image file cannot be read.</source>
        <translation>Impossibile leggere il file immagine della mappa.</translation>
    </message>
    <message>
        <source>The map image file is not a picture the map can show.</source>
        <translation>Il file immagine della mappa non è un&apos;immagine che la mappa può mostrare.</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Telecamera</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Allarme</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Movimento</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Perdita video</translation>
    </message>
    <message>
        <source>Pin-Interest</source>
        <translation>Punto di interesse</translation>
    </message>
    <message>
        <source>Panic</source>
        <translation>Panico</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Sconosciuto</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>Rilevamento linea</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>Rilevamento area</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Assenza</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>Stazionamento</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>Manomissione</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>Rilevamento persone</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>Intrusione</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Popup</source>
        <translation>Popup</translation>
    </message>
    <message>
        <source>Event Spot</source>
        <translation>Spot evento</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Attivazione</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Suono</translation>
    </message>
    <message>
        <source>NotificationPopUp</source>
        <translation>Popup di notifica</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Voice Recognition</source>
        <translation>Riconoscimento vocale</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Testo</translation>
    </message>
    <message>
        <source>On Boot</source>
        <translation>All&apos;avvio</translation>
    </message>
    <message>
        <source>Network Loss</source>
        <translation>Perdita rete</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>Movimento VA</translation>
    </message>
    <message>
        <source>VA LineCount</source>
        <translation>Conteggio linea VA</translation>
    </message>
    <message>
        <source>VA Exit</source>
        <translation>Uscita VA</translation>
    </message>
    <message>
        <source>VA Disappear</source>
        <translation>Scomparsa VA</translation>
    </message>
    <message>
        <source>VA Absent</source>
        <translation>Assenza VA</translation>
    </message>
    <message>
        <source>VA Tracking</source>
        <translation>Tracciamento VA</translation>
    </message>
    <message>
        <source>VA Cross</source>
        <translation>Attraversamento VA</translation>
    </message>
    <message>
        <source>VA Abandon</source>
        <translation>Abbandono VA</translation>
    </message>
    <message>
        <source>VA Removal</source>
        <translation>Rimozione VA</translation>
    </message>
    <message>
        <source>VA Enter</source>
        <translation>Ingresso VA</translation>
    </message>
    <message>
        <source>VA Alarm</source>
        <translation>Allarme VA</translation>
    </message>
    <message>
        <source>VA Zone</source>
        <translation>Zona VA</translation>
    </message>
    <message>
        <source>VA Rule</source>
        <translation>Regola VA</translation>
    </message>
    <message>
        <source>VA Scnchg</source>
        <translation>Cambio scena VA</translation>
    </message>
    <message>
        <source>VA Unfoc</source>
        <translation>Sfocatura VA</translation>
    </message>
    <message>
        <source>VA Tampering</source>
        <translation>Manomissione VA</translation>
    </message>
    <message>
        <source>VA Line</source>
        <translation>Linea VA</translation>
    </message>
    <message>
        <source>VA Area</source>
        <translation>Area VA</translation>
    </message>
    <message>
        <source>VA Color</source>
        <translation>Colore VA</translation>
    </message>
    <message>
        <source>Unknown Event</source>
        <translation>Evento sconosciuto</translation>
    </message>
    <message>
        <source>Caustion: %1</source>
        <translation>Attenzione: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Avviso: %1</translation>
    </message>
    <message>
        <source>Normal: %1</source>
        <translation>Normale: %1</translation>
    </message>
    <message>
        <source>Log: %1</source>
        <translation>Registro: %1</translation>
    </message>
    <message>
        <source>Alarm1(Camera)</source>
        <translation>Allarme1 (telecamera)</translation>
    </message>
    <message>
        <source>Alarm2(Camera)</source>
        <translation>Allarme2 (telecamera)</translation>
    </message>
    <message>
        <source>VA Field</source>
        <translation>Area VA</translation>
    </message>
    <message>
        <source>Audio Detection</source>
        <translation>Rilevamento audio</translation>
    </message>
    <message>
        <source>VA Intrusion</source>
        <translation>Intrusione VA</translation>
    </message>
    <message>
        <source>VA Loitering</source>
        <translation>VA Stazionamento</translation>
    </message>
    <message>
        <source>VA Human Detect</source>
        <translation>VA Rilevamento persone</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>VideoLoss</source>
        <translation>Perdita video</translation>
    </message>
    <message>
        <source>Flame Detect</source>
        <translation>Rilevamento fiamma</translation>
    </message>
    <message>
        <source>HDD Error</source>
        <translation>Errore disco</translation>
    </message>
    <message>
        <source>Tampering</source>
        <translation>Manomissione</translation>
    </message>
    <message>
        <source>Alarm3(Camera)</source>
        <translation>Allarme3 (telecamera)</translation>
    </message>
    <message>
        <source>Alarm4(Camera)</source>
        <translation>Allarme4 (telecamera)</translation>
    </message>
    <message>
        <source>Alarm(Recorder)</source>
        <translation>Allarme (registratore)</translation>
    </message>
    <message>
        <source>Message Popup</source>
        <translation>Messaggio a comparsa</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Wiper</source>
        <translation>Tergicristallo</translation>
    </message>
    <message>
        <source>Washer</source>
        <translation>Lavavetro</translation>
    </message>
</context>
<context>
    <name>QPXTDateTimePickWidget</name>
    <message>
        <source>DST</source>
        <translation>ORA LEG.</translation>
    </message>
</context>
<context>
    <name>QSearchTblView</name>
    <message>
        <source>TIME</source>
        <translation>ORA</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NOME</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>DISPOSITIVO</translation>
    </message>
    <message>
        <source>EVENT</source>
        <translation>EVENTO</translation>
    </message>
    <message>
        <source>BILL</source>
        <translation>SCONTRINO</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>N.</translation>
    </message>
    <message>
        <source>PRESET NAME</source>
        <translation>NOME PRESET</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>TOUR NAME</source>
        <translation>NOME TOUR</translation>
    </message>
    <message>
        <source>DURATION(S)</source>
        <translation>DURATA (S)</translation>
    </message>
    <message>
        <source>DATE TIME</source>
        <translation>DATA ORA</translation>
    </message>
    <message>
        <source>USER</source>
        <translation>UTENTE</translation>
    </message>
    <message>
        <source>LOG</source>
        <translation>REGISTRO</translation>
    </message>
    <message>
        <source>ABOUT</source>
        <translation>INFO</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>INDIRIZZO</translation>
    </message>
    <message>
        <source>EVENT OUT</source>
        <translation>EVENTO OUT</translation>
    </message>
    <message>
        <source>TARGET</source>
        <translation>DESTINAZIONE</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>Esci da schermo intero</translation>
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
        <translation>CH #%1 - Flusso #%2</translation>
    </message>
    <message>
        <source>Stream%1</source>
        <translation>Flusso%1</translation>
    </message>
</context>
<context>
    <name>QStandardItemModel</name>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>QTreeView</name>
    <message>
        <source>MODEL</source>
        <translation>MODELLO</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NOME</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>INDIRIZZO</translation>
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
        <translation>DISPOSITIVO</translation>
    </message>
    <message>
        <source>Modify Device</source>
        <translation>Modifica dispositivo</translation>
    </message>
    <message>
        <source>Delete Device</source>
        <translation>Elimina dispositivo</translation>
    </message>
    <message>
        <source>Check Device</source>
        <translation>Verifica dispositivo</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Manutenzione</translation>
    </message>
    <message>
        <source>Change Account</source>
        <translation>Cambia account</translation>
    </message>
    <message>
        <source>Quick View</source>
        <translation>Vista rapida</translation>
    </message>
    <message>
        <source>F/W Upgrade</source>
        <translation>Aggiornamento firmware</translation>
    </message>
    <message>
        <source>Open device web page</source>
        <translation>Apri la pagina web del dispositivo</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Riavvia</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Impostazioni di fabbrica</translation>
    </message>
</context>
<context>
    <name>QUpgradeTblView</name>
    <message>
        <source>NAME</source>
        <translation>NOME</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>INDIRIZZO</translation>
    </message>
    <message>
        <source>PROGRESSION</source>
        <translation>AVANZAMENTO</translation>
    </message>
</context>
<context>
    <name>QUserAuthorityDlg</name>
    <message>
        <source>you have to choice one of &quot;live&quot; or &quot;playback&quot; or &quot;status&quot;.</source>
        <translation>Scegliere almeno uno tra &quot;live&quot;, &quot;riproduzione&quot; o &quot;stato&quot;.</translation>
    </message>
</context>
<context>
    <name>QUserDeviceDlg</name>
    <message>
        <source>Selected device list</source>
        <translation>Dispositivi selezionati</translation>
    </message>
    <message>
        <source>Please select the device you want to add to the User</source>
        <translation>Selezionare i dispositivi da aggiungere all&apos;utente</translation>
    </message>
</context>
<context>
    <name>QUserDeviceGroupDlg</name>
    <message>
        <source>Selected device group list</source>
        <translation>Gruppi di dispositivi selezionati</translation>
    </message>
    <message>
        <source>Please select the device group you want to add to the User</source>
        <translation>Selezionare i gruppi di dispositivi da aggiungere all&apos;utente</translation>
    </message>
</context>
<context>
    <name>QUserDlg</name>
    <message>
        <source>Group</source>
        <translation>Gruppo</translation>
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
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>QUserFavoriteDlg</name>
    <message>
        <source>Selected favorite list</source>
        <translation>Preferiti selezionati</translation>
    </message>
    <message>
        <source>Please select the Favorite you want to add to the User</source>
        <translation>Selezionare i preferiti da aggiungere all&apos;utente</translation>
    </message>
</context>
<context>
    <name>QUserGroupNameDlg</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Livello</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>Amministratore</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utente</translation>
    </message>
    <message>
        <source>Empty name field.</source>
        <translation>Il campo nome è vuoto.</translation>
    </message>
    <message>
        <source>The user group name is already in use.</source>
        <translation>Il nome del gruppo utenti è già in uso.</translation>
    </message>
</context>
<context>
    <name>QUserGroupTreeView</name>
    <message>
        <source>GROUP LIST</source>
        <translation>ELENCO GRUPPI</translation>
    </message>
</context>
<context>
    <name>QUserNameDlg</name>
    <message>
        <source>Empty name field.</source>
        <translation>Il campo nome è vuoto.</translation>
    </message>
    <message>
        <source>Empty login id field.</source>
        <translation>Il campo ID di accesso è vuoto.</translation>
    </message>
    <message>
        <source>The user ID is already in use.</source>
        <translation>L&apos;ID utente è già in uso.</translation>
    </message>
    <message>
        <source> Empty password &amp; confirm field.</source>
        <translation> Password e conferma sono vuote.</translation>
    </message>
    <message>
        <source> The password confirmation does not match.</source>
        <translation> La conferma della password non corrisponde.</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppo</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>ID di accesso</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>The password could not be stored.</source>
        <translation>Impossibile memorizzare la password.</translation>
    </message>
</context>
<context>
    <name>QUserPickPage</name>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
</context>
<context>
    <name>QUserRegisterDlg</name>
    <message>
        <source>Add User</source>
        <translation>Aggiungi utente</translation>
    </message>
    <message>
        <source>User Modify</source>
        <translation>Modifica utente</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete the selected user group(s)?</source>
        <translation>Eliminare i gruppi utenti selezionati?</translation>
    </message>
    <message>
        <source>The selected user group can not be deleted. (Including the current login user information)</source>
        <translation>Il gruppo utenti selezionato non può essere eliminato. (Contiene l&apos;utente connesso)</translation>
    </message>
    <message>
        <source>You can not delete a selected group(Administrator).</source>
        <translation>Il gruppo selezionato (Amministratore) non può essere eliminato.</translation>
    </message>
    <message>
        <source>Choose the user you want to edit.</source>
        <translation>Scegliere l&apos;utente da modificare.</translation>
    </message>
    <message>
        <source>This user is not included in the user group.</source>
        <translation>Questo utente non appartiene ad alcun gruppo utenti.</translation>
    </message>
    <message>
        <source>These users could not be saved; check that no other user has their user ID:
%1</source>
        <translation>Impossibile salvare questi utenti; verificare che nessun altro utente abbia il loro ID utente:
%1</translation>
    </message>
</context>
<context>
    <name>QuickViewDlg</name>
    <message>
        <source>Quick View</source>
        <translation>Vista rapida</translation>
    </message>
    <message>
        <source>High Stream</source>
        <translation>Flusso alto</translation>
    </message>
    <message>
        <source>Low Stream</source>
        <translation>Flusso basso</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::AboutDlg</name>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::DecoderPanel</name>
    <message>
        <source>Layout Setting</source>
        <translation>Impostazione layout</translation>
    </message>
    <message>
        <source>Audio Output</source>
        <translation>Uscita audio</translation>
    </message>
    <message>
        <source>Alarm Output</source>
        <translation>Uscita allarme</translation>
    </message>
    <message>
        <source>Load File</source>
        <translation>Carica file</translation>
    </message>
    <message>
        <source>The file name is longer than the decoder can take.</source>
        <translation>Il nome del file è più lungo di quanto il decoder accetti.</translation>
    </message>
    <message>
        <source>%1 did not accept the file.</source>
        <translation>%1 non ha accettato il file.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Salva con nome</translation>
    </message>
    <message>
        <source>Are you sure you want to channel assign?</source>
        <translation>Assegnare i canali?</translation>
    </message>
    <message>
        <source>%1 did not accept the channel assignment.</source>
        <translation>%1 non ha accettato l&apos;assegnazione dei canali.</translation>
    </message>
    <message>
        <source>The address of %1 is not an IPv4 address the decoder can use.</source>
        <translation>L&apos;indirizzo di %1 non è un indirizzo IPv4 utilizzabile dal decoder.</translation>
    </message>
    <message>
        <source>The login of %1 is longer than the decoder can take.</source>
        <translation>Il login di %1 è troppo lungo per il decoder.</translation>
    </message>
    <message>
        <source>A stream address of %1 is longer than the decoder can take.</source>
        <translation>Un indirizzo di flusso di %1 è troppo lungo per il decoder.</translation>
    </message>
    <message>
        <source>%1 Channel</source>
        <translation>Canale %1</translation>
    </message>
    <message>
        <source>Alarm Out %1</source>
        <translation>Uscita allarme %1</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::DispPanel</name>
    <message>
        <source>Merge</source>
        <translation>Unisci</translation>
    </message>
    <message>
        <source>Unmerge</source>
        <translation>Separa</translation>
    </message>
    <message>
        <source>Save Layout</source>
        <translation>Salva layout</translation>
    </message>
    <message>
        <source>Cancel Layout</source>
        <translation>Annulla layout</translation>
    </message>
    <message>
        <source>The layout could not be saved.</source>
        <translation>Impossibile salvare il layout.</translation>
    </message>
    <message>
        <source>You are using %1 Layout currently. Are you sure that you want to delete the selected layout?</source>
        <translation>Il layout %1 è attualmente in uso. Eliminare il layout selezionato?</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete the selected layout?</source>
        <translation>Eliminare il layout selezionato?</translation>
    </message>
    <message>
        <source>The layout could not be deleted.</source>
        <translation>Impossibile eliminare il layout.</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::EventPanel</name>
    <message>
        <source>Snap List</source>
        <translation>Elenco istantanee</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Schermo intero</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::LPRPanel</name>
    <message>
        <source>No connected device.</source>
        <translation>Nessun dispositivo connesso.</translation>
    </message>
    <message>
        <source>The data does not exist</source>
        <translation>I dati non esistono</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::LivePanel</name>
    <message>
        <source>Save As</source>
        <translation>Salva con nome</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Panoramic</source>
        <translation>Panoramica</translation>
    </message>
    <message>
        <source>2 Panoramic</source>
        <translation>2 panoramiche</translation>
    </message>
    <message>
        <source>Main + 3Pane</source>
        <translation>Principale + 3 riquadri</translation>
    </message>
    <message>
        <source>4Pane</source>
        <translation>4 riquadri</translation>
    </message>
    <message>
        <source>Panoramic + 2Pane</source>
        <translation>Panoramica + 2 riquadri</translation>
    </message>
    <message>
        <source>Main + 8Pane</source>
        <translation>Principale + 8 riquadri</translation>
    </message>
    <message>
        <source>Fisheye Filter</source>
        <translation>Filtro fisheye</translation>
    </message>
    <message>
        <source>Celling</source>
        <translation>Soffitto</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Parete</translation>
    </message>
    <message>
        <source>Emergency Record</source>
        <translation>Registrazione di emergenza</translation>
    </message>
    <message>
        <source>VCA Overlay</source>
        <translation>Overlay VCA</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Regola</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Oggetto</translation>
    </message>
    <message>
        <source>Instant Playback</source>
        <translation>Riproduzione immediata</translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation>1 minuto</translation>
    </message>
    <message>
        <source>2 Minutes</source>
        <translation>2 minuti</translation>
    </message>
    <message>
        <source>3 Minutes</source>
        <translation>3 minuti</translation>
    </message>
    <message>
        <source>5 Minutes</source>
        <translation>5 minuti</translation>
    </message>
    <message>
        <source>10 Minutes</source>
        <translation>10 minuti</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 minuti</translation>
    </message>
    <message>
        <source>60 Minutes</source>
        <translation>60 minuti</translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation>Controllo PTZ</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>Salva preset</translation>
    </message>
    <message>
        <source>Go Preset</source>
        <translation>Vai al preset</translation>
    </message>
    <message>
        <source>Go Tour</source>
        <translation>Avvia tour</translation>
    </message>
    <message>
        <source>Close PTZ Control</source>
        <translation>Chiudi controllo PTZ</translation>
    </message>
    <message>
        <source>Move Time</source>
        <translation>Vai all&apos;ora</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Istantanea</translation>
    </message>
    <message>
        <source>Close Instant Playback</source>
        <translation>Chiudi riproduzione immediata</translation>
    </message>
    <message>
        <source>Are you sure you want to stop recording?</source>
        <translation>Interrompere la registrazione?</translation>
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
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utente</translation>
    </message>
    <message>
        <source>All System Log</source>
        <translation>Tutti i registri di sistema</translation>
    </message>
    <message>
        <source>All Device Log</source>
        <translation>Tutti i registri dei dispositivi</translation>
    </message>
    <message>
        <source>All User Log</source>
        <translation>Tutti i registri utente</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Inizio</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>CSV Export</source>
        <translation>Esporta CSV</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Schermo intero</translation>
    </message>
    <message>
        <source>Invalid search time </source>
        <translation>Ora di ricerca non valida </translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Salva con nome</translation>
    </message>
    <message>
        <source>csv Files (*.csv)</source>
        <translation>File csv (*.csv)</translation>
    </message>
    <message>
        <source>The log could not be read.</source>
        <translation>Impossibile leggere il registro.</translation>
    </message>
    <message>
        <source>Screen of the last session</source>
        <translation>Schermata dell&apos;ultima sessione</translation>
    </message>
    <message>
        <source>Connect</source>
        <comment>device log</comment>
        <translation>Connesso</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <comment>device log</comment>
        <translation>Disconnesso</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::MainPanel</name>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>ID utente o password non validi</translation>
    </message>
    <message>
        <source>Program UnLock</source>
        <translation>Sblocca programma</translation>
    </message>
    <message>
        <source>Program Lock</source>
        <translation>Blocca programma</translation>
    </message>
    <message>
        <source>Are you sure you want to last session restore?</source>
        <translation>Ripristinare l&apos;ultima sessione?</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>Attendere.</translation>
    </message>
    <message>
        <source>These changes could not be stored:</source>
        <translation>Queste modifiche non sono state memorizzate:</translation>
    </message>
    <message>
        <source>The changes are still being applied.</source>
        <translation>Le modifiche sono ancora in fase di applicazione.</translation>
    </message>
    <message>
        <source>the configuration database could not be written (%1)</source>
        <translation>impossibile scrivere il database di configurazione (%1)</translation>
    </message>
    <message>
        <source>the changes could not be committed (%1)</source>
        <translation>impossibile confermare le modifiche (%1)</translation>
    </message>
    <message>
        <source>Nothing of these changes was stored; the configuration is as it was.</source>
        <translation>Nessuna di queste modifiche è stata memorizzata; la configurazione è invariata.</translation>
    </message>
    <message>
        <source>%1 could not be added</source>
        <translation>impossibile aggiungere %1</translation>
    </message>
    <message>
        <source>%1 has no recorder</source>
        <translation>%1 non ha un registratore</translation>
    </message>
    <message>
        <source>%1 could not be stored</source>
        <translation>impossibile memorizzare %1</translation>
    </message>
    <message>
        <source>%1 could not be removed</source>
        <translation>impossibile rimuovere %1</translation>
    </message>
    <message>
        <source>a map item of %1 could not be removed</source>
        <translation>impossibile rimuovere un elemento mappa di %1</translation>
    </message>
    <message>
        <source>group %1 could not be removed</source>
        <translation>impossibile rimuovere il gruppo %1</translation>
    </message>
    <message>
        <source>group %1 could not be stored</source>
        <translation>impossibile memorizzare il gruppo %1</translation>
    </message>
    <message>
        <source>user group %1 could not be removed</source>
        <translation>impossibile rimuovere il gruppo utenti %1</translation>
    </message>
    <message>
        <source>user group %1 could not be stored</source>
        <translation>impossibile memorizzare il gruppo utenti %1</translation>
    </message>
    <message>
        <source>user %1 could not be removed</source>
        <translation>impossibile rimuovere l&apos;utente %1</translation>
    </message>
    <message>
        <source>user %1 could not be stored</source>
        <translation>impossibile memorizzare l&apos;utente %1</translation>
    </message>
    <message>
        <source>an event policy could not be removed</source>
        <translation>impossibile rimuovere una regola evento</translation>
    </message>
    <message>
        <source>an event policy could not be stored</source>
        <translation>impossibile memorizzare una regola evento</translation>
    </message>
    <message>
        <source>Users were changed: please log in again.</source>
        <translation>Utenti modificati: accedere di nuovo.</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::MapPanelBottom</name>
    <message>
        <source>SnapShot</source>
        <translation>Istantanea</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>Pagina precedente</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Pagina successiva</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Schermo intero</translation>
    </message>
    <message>
        <source>Close All</source>
        <translation>Chiudi tutto</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Salva con nome</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::PlaybackPanel</name>
    <message>
        <source>Sound</source>
        <translation>Suono</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Istantanea</translation>
    </message>
    <message>
        <source>Export Status</source>
        <translation>Stato esportazione</translation>
    </message>
    <message>
        <source>USE DST</source>
        <translation>USA ORA LEGALE</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>Pagina precedente</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Pagina successiva</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Schermo intero</translation>
    </message>
    <message>
        <source>Disconnect All</source>
        <translation>Disconnetti tutto</translation>
    </message>
    <message>
        <source>Move first</source>
        <translation>Vai all&apos;inizio</translation>
    </message>
    <message>
        <source>Fast rewind</source>
        <translation>Riavvolgimento rapido</translation>
    </message>
    <message>
        <source>play</source>
        <translation>riproduci</translation>
    </message>
    <message>
        <source>Fast forward</source>
        <translation>Avanzamento rapido</translation>
    </message>
    <message>
        <source>Move last</source>
        <translation>Vai alla fine</translation>
    </message>
    <message>
        <source>Step Backward</source>
        <translation>Passo indietro</translation>
    </message>
    <message>
        <source>Step change</source>
        <translation>Cambia passo</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>Passo avanti</translation>
    </message>
    <message>
        <source>1 Frame</source>
        <translation>1 fotogramma</translation>
    </message>
    <message>
        <source>5 Second</source>
        <translation>5 secondi</translation>
    </message>
    <message>
        <source>10 Second</source>
        <translation>10 secondi</translation>
    </message>
    <message>
        <source>30 Second</source>
        <translation>30 secondi</translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation>1 minuto</translation>
    </message>
    <message>
        <source>5 Minute</source>
        <translation>5 minuti</translation>
    </message>
    <message>
        <source>10 Minute</source>
        <translation>10 minuti</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>pausa</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Salva con nome</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Panoramic</source>
        <translation>Panoramica</translation>
    </message>
    <message>
        <source>2 Panoramic</source>
        <translation>2 panoramiche</translation>
    </message>
    <message>
        <source>Main + 3Pane</source>
        <translation>Principale + 3 riquadri</translation>
    </message>
    <message>
        <source>4Pane</source>
        <translation>4 riquadri</translation>
    </message>
    <message>
        <source>Panoramic + 2Pane</source>
        <translation>Panoramica + 2 riquadri</translation>
    </message>
    <message>
        <source>Main + 8Pane</source>
        <translation>Principale + 8 riquadri</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Image Rotation</source>
        <translation>Rotazione immagine</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>Zoom digitale</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Proporzioni</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>Esci da schermo intero</translation>
    </message>
    <message>
        <source>Close Digital Zoom</source>
        <translation>Chiudi zoom digitale</translation>
    </message>
    <message>
        <source>0 degree</source>
        <translation>0 gradi</translation>
    </message>
    <message>
        <source>Clockwise 90 degrees</source>
        <translation>90 gradi in senso orario</translation>
    </message>
    <message>
        <source>Clockwise 180 degrees</source>
        <translation>180 gradi in senso orario</translation>
    </message>
    <message>
        <source>Counterclockwise 90 degrees</source>
        <translation>90 gradi in senso antiorario</translation>
    </message>
    <message>
        <source>Counterclockwise 180 degrees</source>
        <translation>180 gradi in senso antiorario</translation>
    </message>
    <message>
        <source>Close Image Rotaion</source>
        <translation>Chiudi rotazione immagine</translation>
    </message>
    <message>
        <source>Fisheye Filter</source>
        <translation>Filtro fisheye</translation>
    </message>
    <message>
        <source>Celling</source>
        <translation>Soffitto</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Parete</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::QStreamPanel</name>
    <message>
        <source>Mic Volume</source>
        <translation>Volume microfono</translation>
    </message>
    <message>
        <source>Audio Volume</source>
        <translation>Volume audio</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Istantanea</translation>
    </message>
    <message>
        <source>Event Spot</source>
        <translation>Spot evento</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Schermo intero</translation>
    </message>
    <message>
        <source>Disconnect All</source>
        <translation>Disconnetti tutto</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>Pagina precedente</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Pagina successiva</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Microfono</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Image Rotation</source>
        <translation>Rotazione immagine</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>Zoom digitale</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Proporzioni</translation>
    </message>
    <message>
        <source>Open device web page</source>
        <translation>Apri la pagina web del dispositivo</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>Esci da schermo intero</translation>
    </message>
    <message>
        <source>Close Digital Zoom</source>
        <translation>Chiudi zoom digitale</translation>
    </message>
    <message>
        <source>0 degree</source>
        <translation>0 gradi</translation>
    </message>
    <message>
        <source>Clockwise 90 degrees</source>
        <translation>90 gradi in senso orario</translation>
    </message>
    <message>
        <source>Clockwise 180 degrees</source>
        <translation>180 gradi in senso orario</translation>
    </message>
    <message>
        <source>Counterclockwise 90 degrees</source>
        <translation>90 gradi in senso antiorario</translation>
    </message>
    <message>
        <source>Counterclockwise 180 degrees</source>
        <translation>180 gradi in senso antiorario</translation>
    </message>
    <message>
        <source>Close Image Rotaion</source>
        <translation>Chiudi rotazione immagine</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <comment>tile state</comment>
        <translation>Disconnesso</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::StatusPanel</name>
    <message>
        <source>All Devices</source>
        <translation>Tutti i dispositivi</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnesso</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connessione</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Disconnesso</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Registrazione</translation>
    </message>
    <message>
        <source>CSV Export</source>
        <translation>Esporta CSV</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Schermo intero</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Salva con nome</translation>
    </message>
    <message>
        <source>csv Files (*.csv)</source>
        <translation>File csv (*.csv)</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::TabBar</name>
    <message>
        <source>Merge</source>
        <translation>Unisci</translation>
    </message>
    <message>
        <source>Unmerge</source>
        <translation>Separa</translation>
    </message>
    <message>
        <source>Save Layout</source>
        <translation>Salva layout</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::TabWidget</name>
    <message>
        <source>Close Display</source>
        <translation>Chiudi visualizzazione</translation>
    </message>
    <message>
        <source>Add Live</source>
        <translation>Aggiungi Live</translation>
    </message>
    <message>
        <source>Add Playback</source>
        <translation>Aggiungi Riproduzione</translation>
    </message>
    <message>
        <source>Add Status</source>
        <translation>Aggiungi Stato</translation>
    </message>
    <message>
        <source>Add Log</source>
        <translation>Aggiungi Registro</translation>
    </message>
    <message>
        <source>Add Map</source>
        <translation>Aggiungi Mappa</translation>
    </message>
    <message>
        <source>Add Event</source>
        <translation>Aggiungi evento</translation>
    </message>
    <message>
        <source>Add DEC</source>
        <translation>Aggiungi DEC</translation>
    </message>
    <message>
        <source>Add LPR</source>
        <translation>Aggiungi LPR</translation>
    </message>
    <message>
        <source>Live %1</source>
        <translation>Live %1</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Riproduzione</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Mappa</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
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
        <translation>Impossibile aggiungere altre visualizzazioni live</translation>
    </message>
    <message>
        <source>No More Playback Display can be added</source>
        <translation>Impossibile aggiungere altre visualizzazioni di riproduzione</translation>
    </message>
    <message>
        <source>No More Map Display can be added</source>
        <translation>Impossibile aggiungere altre visualizzazioni mappa</translation>
    </message>
    <message>
        <source>No More Decoder Display can be added</source>
        <translation>Impossibile aggiungere altre visualizzazioni decoder</translation>
    </message>
    <message>
        <source>No More Status Display can be added</source>
        <translation>Impossibile aggiungere altre visualizzazioni stato</translation>
    </message>
    <message>
        <source>No More Log Display can be added</source>
        <translation>Impossibile aggiungere altre visualizzazioni registro</translation>
    </message>
    <message>
        <source>No More Event Display can be added</source>
        <translation>Impossibile aggiungere altre visualizzazioni eventi</translation>
    </message>
    <message>
        <source>No More LPR Display can be added</source>
        <translation>Impossibile aggiungere altre visualizzazioni LPR</translation>
    </message>
    <message>
        <source>tab close</source>
        <translation>chiudi scheda</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::TitlebarEx</name>
    <message>
        <source>Login</source>
        <translation>Accesso</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Blocca</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Configurazione</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>UnLock</source>
        <translation>Sblocca</translation>
    </message>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>ID utente o password non validi</translation>
    </message>
</context>
<context>
    <name>Ruridure</name>
    <message>
        <source>The skin library %1 cannot be loaded: %2</source>
        <translation>Impossibile caricare la libreria dell&apos;aspetto %1: %2</translation>
    </message>
    <message>
        <source>Initialization of Data...</source>
        <translation>Inizializzazione dei dati...</translation>
    </message>
    <message>
        <source>Initialization of Modules...</source>
        <translation>Inizializzazione dei moduli...</translation>
    </message>
    <message>
        <source>Initialization of GUI...</source>
        <translation>Inizializzazione dell&apos;interfaccia...</translation>
    </message>
    <message>
        <source>Initialization of Internal Process...</source>
        <translation>Inizializzazione dei processi interni...</translation>
    </message>
    <message>
        <source>Are you sure you want to exit the program?</source>
        <translation>Uscire dal programma?</translation>
    </message>
    <message>
        <source>Do you want unlock?</source>
        <translation>Sbloccare?</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>Attendere.</translation>
    </message>
    <message>
        <source>Networkloss - Device : %1(%2)</source>
        <translation>Perdita rete - Dispositivo : %1(%2)</translation>
    </message>
    <message>
        <source>Videoloss - Device : %1(%2)</source>
        <translation>Perdita video - Dispositivo : %1(%2)</translation>
    </message>
    <message>
        <source>HDD Error - Device : %1(%2)</source>
        <translation>Errore disco - Dispositivo : %1(%2)</translation>
    </message>
    <message>
        <source>Tampering - Device : %1(%2)</source>
        <translation>Manomissione - Dispositivo : %1(%2)</translation>
    </message>
    <message>
        <source>Flame Detection - Device : %1(%2)</source>
        <translation>Rilevamento fiamma - Dispositivo : %1(%2)</translation>
    </message>
    <message>
        <source>Failed to create recording file.[%1]</source>
        <translation>Impossibile creare il file di registrazione.[%1]</translation>
    </message>
    <message>
        <source>Not enough space to record. You need free space of minimum 100Mbytes.[%1]</source>
        <translation>Spazio insufficiente per registrare. Servono almeno 100 MB liberi.[%1]</translation>
    </message>
    <message>
        <source>Abnormally device is disconnected.[%1]</source>
        <translation>Il dispositivo si è disconnesso in modo anomalo.[%1]</translation>
    </message>
    <message>
        <source>Emergency record is supported up to 16 channels.</source>
        <translation>La registrazione di emergenza è possibile fino a 16 canali.</translation>
    </message>
    <message>
        <source>The device is exited due to timeout.</source>
        <translation>Il dispositivo è stato chiuso per timeout.</translation>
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
        <translation>%1 esiste già.
Vuoi sostituirlo?</translation>
    </message>
</context>
<context>
    <name>SelectDeviceDialog</name>
    <message>
        <source>Device List</source>
        <translation>Elenco dispositivi</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>SelectTblDelegate</name>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
</context>
<context>
    <name>SystemLog</name>
    <message>
        <source>SYSTEM START</source>
        <translation>AVVIO SISTEMA</translation>
    </message>
    <message>
        <source>SYSTEM CLOSE</source>
        <translation>CHIUSURA SISTEMA</translation>
    </message>
    <message>
        <source>SETUP CHANGED</source>
        <translation>CONFIGURAZIONE MODIFICATA</translation>
    </message>
    <message>
        <source>PREFERENCE CHANGED</source>
        <translation>PREFERENZE MODIFICATE</translation>
    </message>
    <message>
        <source>SYSTEM LOGIN</source>
        <translation>ACCESSO AL SISTEMA</translation>
    </message>
    <message>
        <source>SYSTEM LOGIN FAILED</source>
        <translation>ACCESSO AL SISTEMA NON RIUSCITO</translation>
    </message>
    <message>
        <source>SYSTEM LOGOUT</source>
        <translation>USCITA DAL SISTEMA</translation>
    </message>
    <message>
        <source>SYSTEM LOCK</source>
        <translation>SISTEMA BLOCCATO</translation>
    </message>
    <message>
        <source>SYSTEM UNLOCK</source>
        <translation>SISTEMA SBLOCCATO</translation>
    </message>
    <message>
        <source>SYSTEM LOCK FAILED</source>
        <translation>BLOCCO SISTEMA NON RIUSCITO</translation>
    </message>
</context>
<context>
    <name>TimeLineGraphicsScene</name>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <source>Bookmark #%1</source>
        <translation>Segnalibro n. %1</translation>
    </message>
</context>
<context>
    <name>UI::AddMapDialog</name>
    <message>
        <source>Add Map</source>
        <translation>Aggiungi Mappa</translation>
    </message>
    <message>
        <source>Map Group :</source>
        <translation>Gruppo :</translation>
    </message>
    <message>
        <source>Name :</source>
        <translation>Nome :</translation>
    </message>
    <message>
        <source>Map Image File</source>
        <translation>File immagine mappa</translation>
    </message>
    <message>
        <source>Image :</source>
        <translation>Immagine :</translation>
    </message>
    <message>
        <source>Drag &amp; Drop Image</source>
        <translation>Trascina qui un&apos;immagine</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Please insert map name</source>
        <translation>Inserire il nome della mappa</translation>
    </message>
    <message>
        <source>Please select map image</source>
        <translation>Selezionare l&apos;immagine della mappa</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
</context>
<context>
    <name>UI::AddMapGroupDialog</name>
    <message>
        <source>Add Map Group</source>
        <translation>Aggiungi gruppo mappe</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Please insert map-group name</source>
        <translation>Inserire il nome del gruppo mappe</translation>
    </message>
</context>
<context>
    <name>UI::AddMapItemGroupDialog</name>
    <message>
        <source>Add Item Group</source>
        <translation>Aggiungi gruppo elementi</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>Nome gruppo</translation>
    </message>
    <message>
        <source>Group Color</source>
        <translation>Colore gruppo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Please insert group name</source>
        <translation>Inserire il nome del gruppo</translation>
    </message>
</context>
<context>
    <name>UI::DXAULogInDlg</name>
    <message>
        <source>DXAU Login</source>
        <translation>Accesso DXAU</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>ID di accesso</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Please Insert another user ID or Password.</source>
        <translation>Inserire un altro ID utente o un&apos;altra password.</translation>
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
        <translation>Azzera canale</translation>
    </message>
    <message>
        <source>The decoder is still busy with a channel reset.</source>
        <translation>Il decoder sta ancora azzerando un canale.</translation>
    </message>
    <message>
        <source>The channel reset failed.</source>
        <translation>Azzeramento del canale non riuscito.</translation>
    </message>
</context>
<context>
    <name>UI::PxDeviceTreeView</name>
    <message>
        <source>Please wait.</source>
        <translation>Attendere.</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Dispositivi</translation>
    </message>
    <message>
        <source>Device Connect</source>
        <translation>Connetti dispositivo</translation>
    </message>
    <message>
        <source>Device Disconnect</source>
        <translation>Disconnetti dispositivo</translation>
    </message>
    <message>
        <source>Open device web page</source>
        <translation>Apri la pagina web del dispositivo</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rinomina</translation>
    </message>
    <message>
        <source>QuickView</source>
        <translation>Vista rapida</translation>
    </message>
    <message>
        <source>Rename failed.</source>
        <translation>Rinomina non riuscita.</translation>
    </message>
    <message>
        <source>Rename Device</source>
        <translation>Rinomina dispositivo</translation>
    </message>
    <message>
        <source>Rename Success.</source>
        <translation>Rinomina riuscita.</translation>
    </message>
    <message>
        <source>Rename failed. already has same name</source>
        <translation>Rinomina non riuscita: il nome esiste già</translation>
    </message>
    <message>
        <source>The device order could not be saved.</source>
        <translation>Impossibile salvare l&apos;ordine dei dispositivi.</translation>
    </message>
    <message>
        <source>Smart Discovery</source>
        <translation>Rilevamento intelligente</translation>
    </message>
    <message>
        <source>Loading~</source>
        <translation>Caricamento~</translation>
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
        <translation>Riproduzione</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>Esci da schermo intero</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>DISPOSITIVO</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>INDIRIZZO</translation>
    </message>
    <message>
        <source>EVENT</source>
        <translation>EVENTO</translation>
    </message>
    <message>
        <source>EVENTOUT</source>
        <translation>EVENTO OUT</translation>
    </message>
    <message>
        <source>TARGET</source>
        <translation>DESTINAZIONE</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>ORA</translation>
    </message>
</context>
<context>
    <name>UI::PxFavoriteTreeView</name>
    <message>
        <source>Execution</source>
        <translation>Esecuzione</translation>
    </message>
    <message>
        <source>Default Execution Setting</source>
        <translation>Esecuzione predefinita</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rinomina</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Add Layout</source>
        <translation>Aggiungi layout</translation>
    </message>
    <message>
        <source>Over All</source>
        <translation>Tutto</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Layout Sequence</source>
        <translation>Sequenza layout</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Preferito</translation>
    </message>
    <message>
        <source>The favorite could not be saved.</source>
        <translation>Impossibile salvare il preferito.</translation>
    </message>
    <message>
        <source>The favorite could not be deleted.</source>
        <translation>Impossibile eliminare il preferito.</translation>
    </message>
    <message>
        <source>The favorite order could not be saved.</source>
        <translation>Impossibile salvare l&apos;ordine dei preferiti.</translation>
    </message>
</context>
<context>
    <name>UI::PxGroupTreeView</name>
    <message>
        <source>Device Connect</source>
        <translation>Connetti dispositivo</translation>
    </message>
    <message>
        <source>Device Disconnect</source>
        <translation>Disconnetti dispositivo</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppi</translation>
    </message>
    <message>
        <source>Panel MAX.CH Over</source>
        <translation>Superato il numero massimo di canali del pannello</translation>
    </message>
    <message>
        <source>The group could not be saved.</source>
        <translation>Impossibile salvare il gruppo.</translation>
    </message>
    <message>
        <source>The groups could not be saved.</source>
        <translation>Impossibile salvare i gruppi.</translation>
    </message>
</context>
<context>
    <name>UI::PxMapTreeView</name>
    <message>
        <source>Add Map Group</source>
        <translation>Aggiungi gruppo mappe</translation>
    </message>
    <message>
        <source>Add Map</source>
        <translation>Aggiungi Mappa</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Mappa</translation>
    </message>
    <message>
        <source>The map could not be deleted.</source>
        <translation>Impossibile eliminare la mappa.</translation>
    </message>
    <message>
        <source>The map group could not be stored.</source>
        <translation>Impossibile memorizzare il gruppo mappe.</translation>
    </message>
    <message>
        <source>The map could not be stored.</source>
        <translation>Impossibile memorizzare la mappa.</translation>
    </message>
    <message>
        <source>The maps could not be saved.</source>
        <translation>Impossibile salvare le mappe.</translation>
    </message>
</context>
<context>
    <name>UI::QAddFavoriteDialog</name>
    <message>
        <source>Add Favorite</source>
        <translation>Aggiungi preferito</translation>
    </message>
    <message>
        <source>Run as startup default</source>
        <translation>Esegui all&apos;avvio</translation>
    </message>
</context>
<context>
    <name>UI::QAddLayoutFavoriteDialog</name>
    <message>
        <source>Add Layout</source>
        <translation>Aggiungi layout</translation>
    </message>
</context>
<context>
    <name>UI::QAddLayoutSequenceChildeFavoriteDialog</name>
    <message>
        <source>Add Layout</source>
        <translation>Aggiungi layout</translation>
    </message>
    <message>
        <source>Dwell(sec)</source>
        <translation>Permanenza (s)</translation>
    </message>
</context>
<context>
    <name>UI::QAddLayoutSequenceFavoriteDialog</name>
    <message>
        <source>Add Layout Sequence</source>
        <translation>Aggiungi sequenza layout</translation>
    </message>
</context>
<context>
    <name>UI::QDECLoadFileDialog</name>
    <message>
        <source>Load File</source>
        <translation>Carica file</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>Scheda SD</translation>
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
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Please select a file.</source>
        <translation>Selezionare un file.</translation>
    </message>
</context>
<context>
    <name>UI::QEasyInstallLogin</name>
    <message>
        <source>Smart Discovery</source>
        <translation>Rilevamento intelligente</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>ID di accesso</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Invalid Device Address</source>
        <translation>Indirizzo dispositivo non valido</translation>
    </message>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>ID utente o password non validi</translation>
    </message>
    <message>
        <source>Device Connect Failed</source>
        <translation>Connessione al dispositivo non riuscita</translation>
    </message>
    <message>
        <source>Please Insert your ID or Password.</source>
        <translation>Inserire ID o password.</translation>
    </message>
</context>
<context>
    <name>UI::QEventDeviceListDialog</name>
    <message>
        <source>Device List</source>
        <translation>Elenco dispositivi</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>UI::QEventERecordDialog</name>
    <message>
        <source>Emergency Record</source>
        <translation>Registrazione di emergenza</translation>
    </message>
</context>
<context>
    <name>UI::QEventEventSpotDialog</name>
    <message>
        <source>Event Spot</source>
        <translation>Spot evento</translation>
    </message>
    <message>
        <source>Dwell Time</source>
        <translation>Durata</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Live %1</source>
        <translation>Live %1</translation>
    </message>
</context>
<context>
    <name>UI::QEventPTZPresetDialog</name>
    <message>
        <source>PTZ Preset</source>
        <translation>Preset PTZ</translation>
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
        <translation>Finestra popup</translation>
    </message>
    <message>
        <source>Dwell Time</source>
        <translation>Durata</translation>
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
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>UI::QEventScheduleTableView</name>
    <message>
        <source>ALL</source>
        <translation>TUTTI</translation>
    </message>
    <message>
        <source>MON</source>
        <translation>LUN</translation>
    </message>
    <message>
        <source>TUE</source>
        <translation>MAR</translation>
    </message>
    <message>
        <source>WED</source>
        <translation>MER</translation>
    </message>
    <message>
        <source>THU</source>
        <translation>GIO</translation>
    </message>
    <message>
        <source>FRI</source>
        <translation>VEN</translation>
    </message>
    <message>
        <source>SAT</source>
        <translation>SAB</translation>
    </message>
    <message>
        <source>SUN</source>
        <translation>DOM</translation>
    </message>
</context>
<context>
    <name>UI::QEventSoundDialog</name>
    <message>
        <source>Sound</source>
        <translation>Suono</translation>
    </message>
    <message>
        <source>Select Sound file</source>
        <translation>Scegli file audio</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Riproduci</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>USER MODE</source>
        <translation>MODALITÀ UTENTE</translation>
    </message>
    <message>
        <source>wav files (*.wav);;All files (*)</source>
        <translation>File wav (*.wav);;Tutti i file (*)</translation>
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
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>UI::QEventTriggerDialog</name>
    <message>
        <source>Trigger</source>
        <translation>Attivazione</translation>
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
        <translation>Attivazione</translation>
    </message>
</context>
<context>
    <name>UI::QEventVAFieldDialog</name>
    <message>
        <source>VA Field</source>
        <translation>Area VA</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Qualsiasi</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Ingresso</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Uscita</translation>
    </message>
    <message>
        <source>Appear</source>
        <translation>Comparsa</translation>
    </message>
    <message>
        <source>Disappear</source>
        <translation>Scomparsa</translation>
    </message>
</context>
<context>
    <name>UI::QEventVAIntrusionDialog</name>
    <message>
        <source>VA Intrusion</source>
        <translation>Intrusione VA</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Qualsiasi</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Ingresso</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Uscita</translation>
    </message>
    <message>
        <source>Appear</source>
        <translation>Comparsa</translation>
    </message>
</context>
<context>
    <name>UI::QEventVALineDialog</name>
    <message>
        <source>VA Line</source>
        <translation>Linea VA</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Qualsiasi</translation>
    </message>
    <message>
        <source>Clockwise</source>
        <translation>Senso orario</translation>
    </message>
    <message>
        <source>CounterClockwise</source>
        <translation>Senso antiorario</translation>
    </message>
</context>
<context>
    <name>UI::QFavoriteDialogBase</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Please log in to save a favorite.</source>
        <translation>Accedere per salvare un preferito.</translation>
    </message>
    <message>
        <source>The same favorite name is already existing. Please use a different name of the favorite.</source>
        <translation>Esiste già un preferito con questo nome. Usare un altro nome.</translation>
    </message>
    <message>
        <source>The favorite could not be saved.</source>
        <translation>Impossibile salvare il preferito.</translation>
    </message>
    <message>
        <source>insert favorite name</source>
        <translation>Inserire il nome del preferito</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceDevice</name>
    <message>
        <source>Status check</source>
        <translation>Controllo stato</translation>
    </message>
    <message>
        <source>Multi stream setup</source>
        <translation>Multi-flusso</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Buffering</source>
        <translation>Buffer</translation>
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
        <translation>Flusso automatico</translation>
    </message>
    <message>
        <source>1st stream</source>
        <translation>1° flusso</translation>
    </message>
    <message>
        <source>2st stream</source>
        <translation>2° flusso</translation>
    </message>
    <message>
        <source>Not Used</source>
        <translation>Non usato</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Usato</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceDialog</name>
    <message>
        <source>Preference</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Schermo</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utente</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Emergency Record</source>
        <translation>Registrazione di emergenza</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Mappa</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Istantanea</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Storage Path</source>
        <translation>Percorso di archiviazione</translation>
    </message>
    <message>
        <source>%1: %2 - %3</source>
        <translation>%1: %2 - %3</translation>
    </message>
    <message>
        <source>no folder is chosen.</source>
        <translation>nessuna cartella scelta.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 non è una cartella.</translation>
    </message>
    <message>
        <source>the folder %1 does not exist.</source>
        <translation>la cartella %1 non esiste.</translation>
    </message>
    <message>
        <source>Automatic Restore</source>
        <translation>Ripristino automatico</translation>
    </message>
    <message>
        <source>enter minutes from 1 to 60.</source>
        <translation>inserire i minuti da 1 a 60.</translation>
    </message>
    <message>
        <source>Event Time (s)</source>
        <translation>Durata evento (s)</translation>
    </message>
    <message>
        <source>enter seconds from 1 to 3600.</source>
        <translation>inserire i secondi da 1 a 3600.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be created.</source>
        <translation>impossibile creare la cartella %1.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be written.</source>
        <translation>impossibile scrivere nella cartella %1.</translation>
    </message>
    <message>
        <source>The preferences could not be saved to %1.</source>
        <translation>Impossibile salvare le preferenze in %1.</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceDisplay</name>
    <message>
        <source>OSD display</source>
        <translation>Visualizzazione OSD</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Abilita</translation>
    </message>
    <message>
        <source>Record status</source>
        <translation>Stato registrazione</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Data e ora</translation>
    </message>
    <message>
        <source>Camera name</source>
        <translation>Nome telecamera</translation>
    </message>
    <message>
        <source>Display Button</source>
        <translation>Pulsanti di visualizzazione</translation>
    </message>
    <message>
        <source>Mic</source>
        <translation>Microfono</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Event alert</source>
        <translation>Avviso eventi</translation>
    </message>
    <message>
        <source>Dwell Time</source>
        <translation>Durata</translation>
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
        <translation>Percorso di archiviazione</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Cartella</translation>
    </message>
    <message>
        <source>Record stream</source>
        <translation>Flusso registrato</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Flusso</translation>
    </message>
    <message>
        <source>Storage Period</source>
        <translation>Conservazione</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Periodo</translation>
    </message>
    <message>
        <source>1st stream</source>
        <translation>1° flusso</translation>
    </message>
    <message>
        <source>2st stream</source>
        <translation>2° flusso</translation>
    </message>
    <message>
        <source>1 minutes</source>
        <translation>1 minuto</translation>
    </message>
    <message>
        <source>3 minutes</source>
        <translation>3 minuti</translation>
    </message>
    <message>
        <source>5 minutes</source>
        <translation>5 minuti</translation>
    </message>
    <message>
        <source>10 minutes</source>
        <translation>10 minuti</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceLog</name>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Storage Period</source>
        <translation>Conservazione</translation>
    </message>
    <message>
        <source>Output Count</source>
        <translation>Numero righe</translation>
    </message>
    <message>
        <source>3 months</source>
        <translation>3 mesi</translation>
    </message>
    <message>
        <source>4 months</source>
        <translation>4 mesi</translation>
    </message>
    <message>
        <source>5 months</source>
        <translation>5 mesi</translation>
    </message>
    <message>
        <source>6 months</source>
        <translation>6 mesi</translation>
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
        <translation>Avviso eventi</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Abilita</translation>
    </message>
    <message>
        <source>Event Time (s)</source>
        <translation>Durata evento (s)</translation>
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
        <translation>Formato data e ora</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Modified language will be applied after restarting the program.</source>
        <translation>La nuova lingua sarà applicata al riavvio del programma.</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Cartella</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Istantanea</translation>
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
        <translation>Accesso automatico</translation>
    </message>
    <message>
        <source>Program starts automatically login</source>
        <translation>Accesso automatico all&apos;avvio</translation>
    </message>
    <message>
        <source>Logout without user confirmation</source>
        <translation>Uscita senza conferma</translation>
    </message>
    <message>
        <source>Automatic Lock &amp; logout</source>
        <translation>Blocco e uscita automatici</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Abilita</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>Sicurezza</translation>
    </message>
    <message>
        <source>Automatic Restore</source>
        <translation>Ripristino automatico</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Side Panel Position</source>
        <translation>Posizione pannello laterale</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Blocca</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Esci</translation>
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
        <translation>Livello 1</translation>
    </message>
    <message>
        <source>Level 2</source>
        <translation>Livello 2</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Sinistra</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Destra</translation>
    </message>
    <message>
        <source>User: Automatic login needs the account of a logged-in user.</source>
        <translation>Utente: l&apos;accesso automatico richiede l&apos;account di un utente connesso.</translation>
    </message>
</context>
<context>
    <name>UI::QProgramLockLogin</name>
    <message>
        <source>Program Lock</source>
        <translation>Blocca programma</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Please Insert your ID or Password</source>
        <translation>Inserire ID o password</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>ID di accesso</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>UI::QProgramLogin</name>
    <message>
        <source>Login</source>
        <translation>Accesso</translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation>ACCEDI</translation>
    </message>
    <message>
        <source>LOG OUT</source>
        <translation>ESCI</translation>
    </message>
    <message>
        <source>Please Insert your ID or Password</source>
        <translation>Inserire ID o password</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>ID di accesso</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>UI::QPxSidePanel</name>
    <message>
        <source>Devices</source>
        <translation>Dispositivi</translation>
    </message>
    <message>
        <source>Smart Discovery</source>
        <translation>Rilevamento intelligente</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppo</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Mappa</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Preferito</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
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
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
</context>
<context>
    <name>UI::QRenameDialog</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>insert device name</source>
        <translation>Inserire il nome del dispositivo</translation>
    </message>
</context>
<context>
    <name>UI::QSaveLayoutDialog</name>
    <message>
        <source>Save Layout</source>
        <translation>Salva layout</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>avviso</translation>
    </message>
    <message>
        <source>Please input name</source>
        <translation>Inserire un nome</translation>
    </message>
    <message>
        <source>The inputed name already exists. Please re-input name</source>
        <translation>Il nome inserito esiste già. Inserirne un altro</translation>
    </message>
</context>
<context>
    <name>UI::QSavePresetDialog</name>
    <message>
        <source>Save Preset</source>
        <translation>Salva preset</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>N.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Go Preset</source>
        <translation>Vai al preset</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Vai</translation>
    </message>
    <message>
        <source>Go Tour</source>
        <translation>Avvia tour</translation>
    </message>
</context>
<context>
    <name>UI::QSelecteLayoutDialog</name>
    <message>
        <source>Add Layout</source>
        <translation>Aggiungi layout</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
</context>
<context>
    <name>UI::QSplashDialog</name>
    <message>
        <source>Initialization...</source>
        <translation>Inizializzazione...</translation>
    </message>
</context>
<context>
    <name>UI::QTimeJumpDialog</name>
    <message>
        <source>Move Time</source>
        <translation>Vai all&apos;ora</translation>
    </message>
    <message>
        <source>Day / Time</source>
        <translation>Giorno / Ora</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Applica</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>UI::SetMapItemGroupDialog</name>
    <message>
        <source>Set Item Group</source>
        <translation>Imposta gruppo elementi</translation>
    </message>
    <message>
        <source>Group Add</source>
        <translation>Aggiungi gruppo</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>Nome gruppo</translation>
    </message>
    <message>
        <source>Group Color</source>
        <translation>Colore gruppo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>Please select group</source>
        <translation>Selezionare un gruppo</translation>
    </message>
    <message>
        <source>The item group could not be stored.</source>
        <translation>Impossibile memorizzare il gruppo di elementi.</translation>
    </message>
</context>
<context>
    <name>UI::Titlebar</name>
    <message>
        <source>Close System</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>minimal System</source>
        <translation>Riduci a icona</translation>
    </message>
    <message>
        <source>Max System</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>Normal Size System</source>
        <translation>Dimensione normale</translation>
    </message>
    <message>
        <source>System Menu</source>
        <translation>Menu di sistema</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Capovolgi</translation>
    </message>
</context>
<context>
    <name>UserLog</name>
    <message>
        <source>USER LOGIN</source>
        <translation>ACCESSO UTENTE</translation>
    </message>
    <message>
        <source>USER LOGOUT</source>
        <translation>USCITA UTENTE</translation>
    </message>
    <message>
        <source>USER LOGIN FAILED</source>
        <translation>ACCESSO UTENTE NON RIUSCITO</translation>
    </message>
    <message>
        <source>SETUP DEVICE CHANGED</source>
        <translation>CONFIGURAZIONE DISPOSITIVI MODIFICATA</translation>
    </message>
    <message>
        <source>SETUP USER CHANGED</source>
        <translation>CONFIGURAZIONE UTENTI MODIFICATA</translation>
    </message>
    <message>
        <source>SETUP EVENT CHANGED</source>
        <translation>CONFIGURAZIONE EVENTI MODIFICATA</translation>
    </message>
    <message>
        <source>SETUP EXPORT SUCCESS</source>
        <translation>ESPORTAZIONE CONFIGURAZIONE RIUSCITA</translation>
    </message>
    <message>
        <source>SETUP EXPORT FAILED</source>
        <translation>ESPORTAZIONE CONFIGURAZIONE NON RIUSCITA</translation>
    </message>
    <message>
        <source>SETUP IMPORT SUCCESS</source>
        <translation>IMPORTAZIONE CONFIGURAZIONE RIUSCITA</translation>
    </message>
    <message>
        <source>SETUP IMPORT FAILED</source>
        <translation>IMPORTAZIONE CONFIGURAZIONE NON RIUSCITA</translation>
    </message>
    <message>
        <source>PREFERENCE CHANGED</source>
        <translation>PREFERENZE MODIFICATE</translation>
    </message>
    <message>
        <source>PREFERENCE SYSTEM CHANGED</source>
        <translation>PREFERENZE SISTEMA MODIFICATE</translation>
    </message>
    <message>
        <source>PREFERENCE DEVICE CHANGED</source>
        <translation>PREFERENZE DISPOSITIVO MODIFICATE</translation>
    </message>
    <message>
        <source>PREFERENCE DISPLAY CHANGED</source>
        <translation>PREFERENZE SCHERMO MODIFICATE</translation>
    </message>
    <message>
        <source>PREFERENCE USER CHANGED</source>
        <translation>PREFERENZE UTENTE MODIFICATE</translation>
    </message>
    <message>
        <source>PREFERENCE LOG CHANGED</source>
        <translation>PREFERENZE REGISTRO MODIFICATE</translation>
    </message>
    <message>
        <source>PREFERENCE ERECORD CHANGED</source>
        <translation>PREFERENZE REG. EMERGENZA MODIFICATE</translation>
    </message>
    <message>
        <source>CUSTOM LAYOUT ADD</source>
        <translation>LAYOUT PERSONALIZZATO AGGIUNTO</translation>
    </message>
    <message>
        <source>CUSTOM LAYOUT DELETE</source>
        <translation>LAYOUT PERSONALIZZATO ELIMINATO</translation>
    </message>
    <message>
        <source>CUSTOM LAYOUT MODIFY</source>
        <translation>LAYOUT PERSONALIZZATO MODIFICATO</translation>
    </message>
    <message>
        <source>LAYOUT CHANGED</source>
        <translation>LAYOUT CAMBIATO</translation>
    </message>
    <message>
        <source>FAVORITE ADD</source>
        <translation>PREFERITO AGGIUNTO</translation>
    </message>
    <message>
        <source>FAVORITE DELETE</source>
        <translation>PREFERITO ELIMINATO</translation>
    </message>
    <message>
        <source>FAVORITE MODIFY</source>
        <translation>PREFERITO MODIFICATO</translation>
    </message>
    <message>
        <source>FAVORITE APPLY</source>
        <translation>PREFERITO APPLICATO</translation>
    </message>
    <message>
        <source>SMART DISCOVERY START</source>
        <translation>AVVIO RILEVAMENTO INTELLIGENTE</translation>
    </message>
    <message>
        <source>SMART DISCOVERY STOP</source>
        <translation>ARRESTO RILEVAMENTO INTELLIGENTE</translation>
    </message>
</context>
<context>
    <name>VxSetupDlg</name>
    <message>
        <source>Devices</source>
        <translation>Dispositivi</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utente</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Configurazione</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Do you want to save the changed configuration.</source>
        <translation>Salvare la configurazione modificata?</translation>
    </message>
    <message>
        <source>Save Complete</source>
        <translation>Salvataggio completato</translation>
    </message>
    <message>
        <source>Take back the refused user changes? Every other change stays, to be saved again.</source>
        <translation>Annullare le modifiche agli utenti rifiutate? Tutte le altre modifiche restano, da salvare di nuovo.</translation>
    </message>
</context>
<context>
    <name>ZUDPlayBackDeviceRootInfoWidget</name>
    <message>
        <source>REC Information</source>
        <translation>Info registrazione</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canali</translation>
    </message>
</context>
<context>
    <name>ZUDPlayBackFuncWidget</name>
    <message>
        <source>Event Search</source>
        <translation>Ricerca eventi</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>Thumbnail</source>
        <translation>Miniatura</translation>
    </message>
    <message>
        <source>Bookmark</source>
        <translation>Segnalibro</translation>
    </message>
</context>
<context>
    <name>ZUDPlayBackTimeRangeCtrl</name>
    <message>
        <source>1h</source>
        <translation>1 h</translation>
    </message>
    <message>
        <source>MAX</source>
        <translation>MAX</translation>
    </message>
    <message>
        <source>1H</source>
        <translation>1 h</translation>
    </message>
    <message>
        <source>4H</source>
        <translation>4 h</translation>
    </message>
    <message>
        <source>12H</source>
        <translation>12 h</translation>
    </message>
    <message>
        <source>1D</source>
        <translation>1 g</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Riduci</translation>
    </message>
</context>
<context>
    <name>ZUDSearchCalendar</name>
    <message>
        <source>Time</source>
        <translation>Ora</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>warning</source>
        <translation>avviso</translation>
    </message>
    <message>
        <source>Application already running</source>
        <translation>Il programma è già in esecuzione</translation>
    </message>
    <message>
        <source>Ruridure cannot start</source>
        <translation>Impossibile avviare Ruridure</translation>
    </message>
</context>
</TS>
