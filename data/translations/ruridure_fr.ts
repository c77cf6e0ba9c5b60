<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>BookMarkRegisterWidget</name>
    <message>
        <source>Add Bookmark</source>
        <translation>Ajouter un signet</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Bookmark 1</source>
        <translation>Signet 1</translation>
    </message>
</context>
<context>
    <name>BookMarkSearchWidget</name>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
</context>
<context>
    <name>CDlgUpgradeFirmware</name>
    <message>
        <source>Firmware upgrade message</source>
        <translation>Mise à jour du micrologiciel</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Upgrade Fail : Not Support Upgrade</source>
        <translation>Échec de la mise à jour : non prise en charge</translation>
    </message>
    <message>
        <source>Upgrade Fail : Invalid Version</source>
        <translation>Échec de la mise à jour : version non valide</translation>
    </message>
    <message>
        <source>Upgrade Fail : Not Enough Space</source>
        <translation>Échec de la mise à jour : espace insuffisant</translation>
    </message>
    <message>
        <source>Upgrade Fail : Disconnect</source>
        <translation>Échec de la mise à jour : déconnecté</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Select Firmware file</source>
        <translation>Choisir le fichier du micrologiciel</translation>
    </message>
    <message>
        <source>img files (*.img);; imgAll files (*.*)</source>
        <translation>Fichiers img (*.img);; Tous les fichiers (*.*)</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Upgrade Success</source>
        <translation>Mise à jour réussie</translation>
    </message>
</context>
<context>
    <name>CEventSearchPage</name>
    <message>
        <source>Alarm</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Mouvement</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Perte vidéo</translation>
    </message>
    <message>
        <source>Pin-Interrest</source>
        <translation>Point d&apos;intérêt</translation>
    </message>
    <message>
        <source>Panic</source>
        <translation>Panique</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>Détection de ligne</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>Détection de zone</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Absence</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>Maraudage</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>Sabotage</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>Détection humaine</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>Intrusion</translation>
    </message>
    <message>
        <source>All Event</source>
        <translation>Tous les événements</translation>
    </message>
    <message>
        <source>All Ch</source>
        <translation>Tous les canaux</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>Veuillez patienter.</translation>
    </message>
    <message>
        <source>Event_</source>
        <translation>Evenement_</translation>
    </message>
    <message>
        <source>CSV Export</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Événement</translation>
    </message>
    <message>
        <source>The device did not answer the event search.</source>
        <translation>L&apos;appareil n&apos;a pas répondu à la recherche d&apos;événements.</translation>
    </message>
    <message>
        <source>The device did not answer the request for this page of events.</source>
        <translation>L&apos;appareil n&apos;a pas répondu à la demande de cette page d&apos;événements.</translation>
    </message>
    <message>
        <source>The device did not answer for every page of events: no file was written.</source>
        <translation>L&apos;appareil n&apos;a pas répondu pour toutes les pages d&apos;événements : aucun fichier n&apos;a été écrit.</translation>
    </message>
</context>
<context>
    <name>CSearchPage</name>
    <message>
        <source>Event</source>
        <translation>Événement</translation>
    </message>
    <message>
        <source>Book Mark</source>
        <translation>Signet</translation>
    </message>
    <message>
        <source>POS Event</source>
        <translation>Événement POS</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>VA Event</source>
        <translation>Événement VA</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>The recorded range of the device is not known yet: tick Start and End to search a period of your own.</source>
        <translation>La plage enregistrée de l&apos;appareil n&apos;est pas encore connue : cochez Début et Fin pour rechercher une période de votre choix.</translation>
    </message>
</context>
<context>
    <name>ClipExportSetupDlg</name>
    <message>
        <source>Backup Export</source>
        <translation>Export de sauvegarde</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Heure de début</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Heure de fin</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Flux</translation>
    </message>
    <message>
        <source>High Stream</source>
        <translation>Flux haut</translation>
    </message>
    <message>
        <source>Low Stream</source>
        <translation>Flux bas</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Viewer</source>
        <translation>Lecteur</translation>
    </message>
    <message>
        <source>Video File</source>
        <translation>Fichier vidéo</translation>
    </message>
    <message>
        <source>Enable Hash</source>
        <translation>Activer le hachage</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>File Size:</source>
        <translation>Taille du fichier :</translation>
    </message>
    <message>
        <source>Requesting...</source>
        <translation>Demande en cours...</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
</context>
<context>
    <name>CsvFile</name>
    <message>
        <source>The file could not be saved:
%1
%2</source>
        <translation>Le fichier n&apos;a pas pu être enregistré :
%1
%2</translation>
    </message>
    <message>
        <source>No picture format has that extension.</source>
        <translation>Aucun format d&apos;image n&apos;a cette extension.</translation>
    </message>
</context>
<context>
    <name>DEVICE_INFO</name>
    <message>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
</context>
<context>
    <name>DecoderChannelAssignDlg</name>
    <message>
        <source>Ch %1</source>
        <translation>Canal %1</translation>
    </message>
    <message>
        <source>Channel Assign</source>
        <translation>Affectation des canaux</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>DeviceLog</name>
    <message>
        <source>DEVICE CONNECT</source>
        <translation>CONNEXION APPAREIL</translation>
    </message>
    <message>
        <source>DEVICE CONNECT FAILED</source>
        <translation>ÉCHEC DE CONNEXION APPAREIL</translation>
    </message>
    <message>
        <source>DEVICE DISCONNECT</source>
        <translation>DÉCONNEXION APPAREIL</translation>
    </message>
    <message>
        <source>DEVICE LOGIN</source>
        <translation>IDENTIFICATION APPAREIL</translation>
    </message>
    <message>
        <source>DEVICE LOGIN FAILED</source>
        <translation>ÉCHEC D&apos;IDENTIFICATION APPAREIL</translation>
    </message>
    <message>
        <source>DEVICE EXPORT SUCCESS</source>
        <translation>EXPORT APPAREIL RÉUSSI</translation>
    </message>
    <message>
        <source>DEVICE EXPORT FAILED</source>
        <translation>ÉCHEC D&apos;EXPORT APPAREIL</translation>
    </message>
    <message>
        <source>DEVICE PLAYBACK CONTROL</source>
        <translation>COMMANDE DE LECTURE APPAREIL</translation>
    </message>
    <message>
        <source>DEVICE EMERGENCY RECORD START</source>
        <translation>DÉBUT ENREGISTREMENT D&apos;URGENCE</translation>
    </message>
    <message>
        <source>DEVICE EMERGENCY RECORD STOP</source>
        <translation>FIN ENREGISTREMENT D&apos;URGENCE</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE START</source>
        <translation>DÉBUT MISE À JOUR FIRMWARE</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE SUCCESS</source>
        <translation>MISE À JOUR FIRMWARE RÉUSSIE</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE REFUSED</source>
        <translation>MISE À JOUR FIRMWARE REFUSÉE</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE FAILED</source>
        <translation>ÉCHEC MISE À JOUR FIRMWARE</translation>
    </message>
    <message>
        <source>DEVICE FIRMWARE UPGRADE STOP</source>
        <translation>ARRÊT MISE À JOUR FIRMWARE</translation>
    </message>
</context>
<context>
    <name>DockEventTableView</name>
    <message>
        <source>Live</source>
        <translation>Direct</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>APPAREIL</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>HEURE</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Mouvement</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Perte vidéo</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>Alarme %1</translation>
    </message>
    <message>
        <source>Trigger %1</source>
        <translation>Déclencheur %1</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>HDD Error</source>
        <translation>Erreur disque</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>Mouvement VA</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>Détection de ligne</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>Détection de zone</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Absence</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>Maraudage</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>Sabotage</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>Détection humaine</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>Intrusion</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Type : %1&lt;br&gt;Name : %2&lt;br&gt;IP : %3&lt;br&gt;MAC : %4&lt;br&gt;TIME : %5</source>
        <translation>Type : %1&lt;br&gt;Nom : %2&lt;br&gt;IP : %3&lt;br&gt;MAC : %4&lt;br&gt;HEURE : %5</translation>
    </message>
</context>
<context>
    <name>EventSearchPopupDlg</name>
    <message>
        <source>EventSearch</source>
        <translation>Recherche d&apos;événements</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>EventTypeSelectorWidget</name>
    <message>
        <source>All Event</source>
        <translation>Tous les événements</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Mouvement</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Perte vidéo</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>On Boot</source>
        <translation>Au démarrage</translation>
    </message>
    <message>
        <source>Manual Trigger</source>
        <translation>Déclenchement manuel</translation>
    </message>
    <message>
        <source>Network Loss</source>
        <translation>Perte réseau</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>Mouvement VA</translation>
    </message>
    <message>
        <source>VA Tracking</source>
        <translation>Suivi VA</translation>
    </message>
    <message>
        <source>VA Cross</source>
        <translation>Franchissement VA</translation>
    </message>
    <message>
        <source>VA Abandon</source>
        <translation>Objet abandonné VA</translation>
    </message>
    <message>
        <source>VA Removal</source>
        <translation>Objet enlevé VA</translation>
    </message>
    <message>
        <source>VA Enter</source>
        <translation>Entrée VA</translation>
    </message>
    <message>
        <source>VA Face</source>
        <translation>VA Visage</translation>
    </message>
    <message>
        <source>VA Zone</source>
        <translation>Zone VA</translation>
    </message>
    <message>
        <source>VA Mine</source>
        <translation>VA Mine</translation>
    </message>
    <message>
        <source>VA Scene Change</source>
        <translation>VA Changement de scène</translation>
    </message>
    <message>
        <source>VA UnFocus</source>
        <translation>VA Flou</translation>
    </message>
    <message>
        <source>VA Alarm</source>
        <translation>Alarme VA</translation>
    </message>
    <message>
        <source>Tampering</source>
        <translation>Sabotage</translation>
    </message>
    <message>
        <source>VA Line</source>
        <translation>Ligne VA</translation>
    </message>
    <message>
        <source>VA Area</source>
        <translation>Zone VA</translation>
    </message>
    <message>
        <source>VA Color</source>
        <translation>Couleur VA</translation>
    </message>
    <message>
        <source>Radioactivity</source>
        <translation>Radioactivité</translation>
    </message>
    <message>
        <source>VA Count</source>
        <translation>VA Comptage</translation>
    </message>
    <message>
        <source>VA Exit</source>
        <translation>Sortie VA</translation>
    </message>
    <message>
        <source>VA Disappear</source>
        <translation>Disparition VA</translation>
    </message>
    <message>
        <source>VA Absent</source>
        <translation>Absence VA</translation>
    </message>
    <message>
        <source>Voice Recognition</source>
        <translation>Reconnaissance vocale</translation>
    </message>
</context>
<context>
    <name>ExportStatusDlg</name>
    <message>
        <source>Backup Export Status</source>
        <translation>État de l&apos;export de sauvegarde</translation>
    </message>
    <message>
        <source>Reset Status</source>
        <translation>Réinitialiser l&apos;état</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>LPRSetupDlg</name>
    <message>
        <source>LPR Setup</source>
        <translation>Configuration LPR</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Identifiant</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Server IP</source>
        <translation>IP du serveur</translation>
    </message>
    <message>
        <source>Server Port</source>
        <translation>Port serveur</translation>
    </message>
    <message>
        <source>Use LPR</source>
        <translation>Utiliser LPR</translation>
    </message>
    <message>
        <source>Failed to save the settings</source>
        <translation>Les réglages n&apos;ont pas pu être enregistrés</translation>
    </message>
    <message>
        <source>The LPR server connection failed</source>
        <translation>La connexion au serveur LPR a échoué</translation>
    </message>
    <message>
        <source>Failed to load data</source>
        <translation>Les données n&apos;ont pas pu être chargées</translation>
    </message>
</context>
<context>
    <name>LPRSetupTblView</name>
    <message>
        <source>No.</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>LPR DEVICE</source>
        <translation>APPAREIL LPR</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>APPAREIL</translation>
    </message>
</context>
<context>
    <name>LPRSidePanel</name>
    <message>
        <source>Start Time</source>
        <translation>Heure de début</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Heure de fin</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numéro</translation>
    </message>
    <message>
        <source>Gate</source>
        <translation>Barrière</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>The LPR server connection failed</source>
        <translation>La connexion au serveur LPR a échoué</translation>
    </message>
    <message>
        <source>The LPR server did not answer</source>
        <translation>Le serveur LPR n&apos;a pas répondu</translation>
    </message>
    <message>
        <source>Failed to load data</source>
        <translation>Les données n&apos;ont pas pu être chargées</translation>
    </message>
</context>
<context>
    <name>LPRSidePanelHDR</name>
    <message>
        <source>LPR Setup</source>
        <translation>Configuration LPR</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
</context>
<context>
    <name>LiveSnapshot</name>
    <message>
        <source>%1 Files (*.%2);;%3 Files (*.%4);;All Files (*)</source>
        <translation>Fichiers %1 (*.%2);;Fichiers %3 (*.%4);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>MapBottomControl</name>
    <message>
        <source>Show/Hide Side Menu</source>
        <translation>Afficher/masquer le menu latéral</translation>
    </message>
    <message>
        <source>View / Edit Mode Change</source>
        <translation>Changer de mode affichage / édition</translation>
    </message>
    <message>
        <source>Show Group Color</source>
        <translation>Afficher la couleur de groupe</translation>
    </message>
    <message>
        <source>Show Device Name</source>
        <translation>Afficher le nom de l&apos;appareil</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
</context>
<context>
    <name>MapCommander</name>
    <message>
        <source>The item could not be saved.</source>
        <translation>L&apos;élément n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>The item could not be deleted.</source>
        <translation>L&apos;élément n&apos;a pas pu être supprimé.</translation>
    </message>
</context>
<context>
    <name>MapGraphicsView</name>
    <message>
        <source>Map</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Delete Item(s)</source>
        <translation>Supprimer le(s) élément(s)</translation>
    </message>
    <message>
        <source>Set Group</source>
        <translation>Définir le groupe</translation>
    </message>
    <message>
        <source>Remove Group(s)</source>
        <translation>Retirer le(s) groupe(s)</translation>
    </message>
    <message>
        <source>Quick View</source>
        <translation>Vue rapide</translation>
    </message>
    <message>
        <source>Multi View</source>
        <translation>Vue multiple</translation>
    </message>
    <message>
        <source>Close Map</source>
        <translation>Fermer le plan</translation>
    </message>
    <message>
        <source>Close Full Screen</source>
        <translation>Quitter le plein écran</translation>
    </message>
    <message>
        <source>Go To Link Map</source>
        <translation>Aller au plan lié</translation>
    </message>
    <message>
        <source>SnapShot</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Show Group Color</source>
        <translation>Afficher la couleur de groupe</translation>
    </message>
    <message>
        <source>Show Device Name</source>
        <translation>Afficher le nom de l&apos;appareil</translation>
    </message>
    <message>
        <source>Show Side Menu</source>
        <translation>Afficher le menu latéral</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Mode Change</source>
        <translation>Changer de mode</translation>
    </message>
    <message>
        <source>Go To Edit Mode</source>
        <translation>Passer en mode édition</translation>
    </message>
    <message>
        <source>Go To View Mode</source>
        <translation>Passer en mode affichage</translation>
    </message>
    <message>
        <source>The item group could not be saved.</source>
        <translation>Le groupe d&apos;éléments n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>The map items could not be saved.</source>
        <translation>Les éléments du plan n&apos;ont pas pu être enregistrés.</translation>
    </message>
    <message>
        <source>You are not allowed to view this camera.</source>
        <translation>Vous n&apos;êtes pas autorisé à voir cette caméra.</translation>
    </message>
</context>
<context>
    <name>MapGraphicsViewZoomWidget</name>
    <message>
        <source>Zoom in</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom arrière</translation>
    </message>
</context>
<context>
    <name>MapItemGroupColors</name>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
</context>
<context>
    <name>MapSidePanel</name>
    <message>
        <source>Event</source>
        <translation>Événement</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propriétés</translation>
    </message>
</context>
<context>
    <name>MapWidgetTitle</name>
    <message>
        <source>Edit Mode</source>
        <translation>Mode édition</translation>
    </message>
    <message>
        <source>Edit On/Off</source>
        <translation>Édition oui/non</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>PlayBackCtrlWidget</name>
    <message>
        <source>Continuous</source>
        <translation>Continu</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Mouvement</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Perte vidéo</translation>
    </message>
    <message>
        <source>Panic</source>
        <translation>Panique</translation>
    </message>
    <message>
        <source>Scroll Left</source>
        <translation>Défiler vers la gauche</translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation>Défiler vers la droite</translation>
    </message>
</context>
<context>
    <name>PosEventSearchWidget</name>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>A keyword cannot hold &quot;,&quot; or &quot;=&quot;.</source>
        <translation>Un mot-clé ne peut contenir ni &quot;,&quot; ni &quot;=&quot;.</translation>
    </message>
</context>
<context>
    <name>PropertiesDockWidget</name>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Model : </source>
        <translation>Modèle : </translation>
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
        <translation>Nom de l&apos;appareil : </translation>
    </message>
    <message>
        <source>Device Group : </source>
        <translation>Groupe d&apos;appareils : </translation>
    </message>
    <message>
        <source>Group Select</source>
        <translation>Choix du groupe</translation>
    </message>
    <message>
        <source>Group Color</source>
        <translation>Couleur du groupe</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>Nom de l&apos;appareil</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Couleur du texte</translation>
    </message>
    <message>
        <source>Text Area Color</source>
        <translation>Couleur du fond du texte</translation>
    </message>
    <message>
        <source>Device Icon</source>
        <translation>Icône de l&apos;appareil</translation>
    </message>
    <message>
        <source>Device Color</source>
        <translation>Couleur de l&apos;appareil</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Rayon</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Event Time (s)</source>
        <translation>Durée d&apos;événement (s)</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Please enter a valid value: %1</source>
        <translation>Veuillez saisir une valeur valide : %1</translation>
    </message>
    <message>
        <source>The map item could not be saved.</source>
        <translation>L&apos;élément du plan n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Box</source>
        <translation>Boîtier</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Bullet</source>
        <translation>Tube</translation>
    </message>
    <message>
        <source>Dome</source>
        <translation>Dôme</translation>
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
        <translation>Mouvement</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Perte vidéo</translation>
    </message>
    <message>
        <source>Networkloss</source>
        <translation>Perte réseau</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>Alarme %1</translation>
    </message>
    <message>
        <source>Trigger %1</source>
        <translation>Déclencheur %1</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>HDD Error</source>
        <translation>Erreur disque</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>Mouvement VA</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>Détection de ligne</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>Détection de zone</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Absence</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>Maraudage</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>Sabotage</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>Détection humaine</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>Intrusion</translation>
    </message>
    <message>
        <source>Flame Detect</source>
        <translation>Détection de flamme</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
</context>
<context>
    <name>QAddDeviceDlg</name>
    <message>
        <source>Add device</source>
        <translation>Ajouter un appareil</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Identifiant</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Please enter your Login ID and Password.</source>
        <translation>Veuillez saisir votre identifiant et votre mot de passe.</translation>
    </message>
    <message>
        <source>Connect Failed.</source>
        <translation>Échec de la connexion.</translation>
    </message>
    <message>
        <source>Invalid User ID or Password.</source>
        <translation>Identifiant ou mot de passe incorrect.</translation>
    </message>
    <message>
        <source>The model does not support.</source>
        <translation>Ce modèle n&apos;est pas pris en charge.</translation>
    </message>
    <message>
        <source>Internal Error.</source>
        <translation>Erreur interne.</translation>
    </message>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>Identifiant ou mot de passe incorrect</translation>
    </message>
</context>
<context>
    <name>QAddGroupDlg</name>
    <message>
        <source>Add Group</source>
        <translation>Ajouter un groupe</translation>
    </message>
    <message>
        <source>Modify Group</source>
        <translation>Modifier le groupe</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Selected device list</source>
        <translation>Appareils sélectionnés</translation>
    </message>
    <message>
        <source>Please select the device you want to add to the group</source>
        <translation>Sélectionnez les appareils à ajouter au groupe</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Root Group</source>
        <translation>Groupe racine</translation>
    </message>
    <message>
        <source>Panel MAX.CH Over</source>
        <translation>Nombre maximal de canaux du panneau dépassé</translation>
    </message>
    <message>
        <source>Please enter the group name.</source>
        <translation>Veuillez saisir le nom du groupe.</translation>
    </message>
</context>
<context>
    <name>QAddUserDlg</name>
    <message>
        <source>Add User</source>
        <translation>Ajouter un utilisateur</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <source>Device Group</source>
        <translation>Groupe d&apos;appareils</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Favori</translation>
    </message>
    <message>
        <source>Authority</source>
        <translation>Droits</translation>
    </message>
    <message>
        <source>Modify User</source>
        <translation>Modifier l&apos;utilisateur</translation>
    </message>
</context>
<context>
    <name>QAddUserGroupDlg</name>
    <message>
        <source>Add User Group</source>
        <translation>Ajouter un groupe d&apos;utilisateurs</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <source>Authority</source>
        <translation>Droits</translation>
    </message>
    <message>
        <source>Modify User Group</source>
        <translation>Modifier le groupe d&apos;utilisateurs</translation>
    </message>
</context>
<context>
    <name>QAssignIpDlg</name>
    <message>
        <source>Assign IP Address</source>
        <translation>Attribuer une adresse IP</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Infos de l&apos;appareil</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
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
        <translation>Pour plusieurs appareils, les adresses IP sont attribuées en augmentant à partir de l&apos;adresse de départ. Le sous-réseau et la passerelle prennent les valeurs saisies.</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>Adresse IP</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>Sous-réseau</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Passerelle</translation>
    </message>
</context>
<context>
    <name>QAuthListModel</name>
    <message>
        <source>Live</source>
        <translation>Direct</translation>
    </message>
    <message>
        <source>Real-time video surveillance</source>
        <translation>Surveillance vidéo en direct</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>PTZ control function</source>
        <translation>Commande PTZ</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Audio In / Out Control</source>
        <translation>Commande de l&apos;entrée / sortie audio</translation>
    </message>
    <message>
        <source>Emergency Recording</source>
        <translation>Enregistrement d&apos;urgence</translation>
    </message>
    <message>
        <source>Using Emergency Recording</source>
        <translation>Utiliser l&apos;enregistrement d&apos;urgence</translation>
    </message>
    <message>
        <source>Snap Shot</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Using the snapshot feature</source>
        <translation>Utiliser la capture d&apos;image</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Using the playback functions</source>
        <translation>Utiliser les fonctions de lecture</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sauvegarde</translation>
    </message>
    <message>
        <source>Using video backup feature</source>
        <translation>Utiliser la sauvegarde vidéo</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Using status view</source>
        <translation>Utiliser la vue d&apos;état</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Using log view</source>
        <translation>Utiliser la vue du journal</translation>
    </message>
    <message>
        <source>Log Backup</source>
        <translation>Sauvegarde du journal</translation>
    </message>
    <message>
        <source>Using log backup</source>
        <translation>Utiliser la sauvegarde du journal</translation>
    </message>
</context>
<context>
    <name>QBackupWidgetDlg</name>
    <message>
        <source>Device, User, Backup all the settings associated with the event.</source>
        <translation>Sauvegarder tous les réglages des appareils, utilisateurs et événements.</translation>
    </message>
    <message>
        <source>All previous settings registered will be deleted.</source>
        <translation>Tous les réglages enregistrés jusqu&apos;ici seront supprimés.</translation>
    </message>
    <message>
        <source>Device, User, Backup all settings associated with the event.</source>
        <translation>Sauvegarder tous les réglages des appareils, utilisateurs et événements.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>The last Save could not be stored. Save again before exporting.</source>
        <translation>Le dernier enregistrement n&apos;a pas pu être conservé. Enregistrez à nouveau avant d&apos;exporter.</translation>
    </message>
    <message>
        <source>Export Setup Infomation</source>
        <translation>Exporter la configuration</translation>
    </message>
    <message>
        <source>Backup file(*.db3)</source>
        <translation>Fichier de sauvegarde(*.db3)</translation>
    </message>
    <message>
        <source>Import Setup Infomation</source>
        <translation>Importer la configuration</translation>
    </message>
    <message>
        <source>Import failure.</source>
        <translation>Échec de l&apos;import.</translation>
    </message>
    <message>
        <source>Please restart a program.</source>
        <translation>Veuillez redémarrer le programme.</translation>
    </message>
</context>
<context>
    <name>QCmnHeaderView</name>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>MODEL</source>
        <translation>MODÈLE</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NOM</translation>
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
        <translation>ÉTAT</translation>
    </message>
    <message>
        <source>FUNCTION</source>
        <translation>FONCTION</translation>
    </message>
    <message>
        <source>DESCRIBED</source>
        <translation>DESCRIPTION</translation>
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
        <translation>Ne plus afficher pendant 10 minutes</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
</context>
<context>
    <name>QCommonTblHeaderView</name>
    <message>
        <source>NAME</source>
        <translation>NOM</translation>
    </message>
    <message>
        <source>SIZE</source>
        <translation>TAILLE</translation>
    </message>
    <message>
        <source>PROGRESSION</source>
        <translation>PROGRESSION</translation>
    </message>
    <message>
        <source>VIEW</source>
        <translation>VOIR</translation>
    </message>
    <message>
        <source>LPR SEARCH</source>
        <translation>RECHERCHE LAPI</translation>
    </message>
</context>
<context>
    <name>QCommonTblListModel</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
</context>
<context>
    <name>QDeviceDlg</name>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
</context>
<context>
    <name>QDeviceListModel</name>
    <message>
        <source>Registered</source>
        <translation>Enregistré</translation>
    </message>
    <message>
        <source>Not Registered</source>
        <translation>Non enregistré</translation>
    </message>
</context>
<context>
    <name>QDeviceRegisterGroupDlg</name>
    <message>
        <source>Check device(s) %1 / %2</source>
        <translation>Vérification des appareils %1 / %2</translation>
    </message>
    <message>
        <source>Change Account</source>
        <translation>Changer de compte</translation>
    </message>
    <message>
        <source>Change Account %1 / %2</source>
        <translation>Changer de compte %1 / %2</translation>
    </message>
    <message>
        <source>These devices refused the account and keep their own:</source>
        <translation>Ces appareils ont refusé le compte et gardent le leur :</translation>
    </message>
    <message>
        <source>These devices ask for their password without encryption, so it was not sent and the account was not checked. It is kept for them all the same; turn on SSL to have it checked:</source>
        <translation>Ces appareils demandent leur mot de passe sans chiffrement : il n&apos;a donc pas été envoyé et le compte n&apos;a pas été vérifié. Il leur est attribué quand même ; activez SSL pour le faire vérifier :</translation>
    </message>
    <message>
        <source>Reset device(s) %1 / %2</source>
        <translation>Réinitialisation des appareils %1 / %2</translation>
    </message>
    <message>
        <source>Restart device(s) %1 / %2</source>
        <translation>Redémarrage des appareils %1 / %2</translation>
    </message>
    <message>
        <source>Default device(s) %1 / %2</source>
        <translation>Réglages d&apos;usine des appareils %1 / %2</translation>
    </message>
    <message>
        <source>You can not update it at once some kind of model</source>
        <translation>Des modèles différents ne peuvent pas être mis à jour en une fois</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>Ajouter un groupe</translation>
    </message>
    <message>
        <source>Modify Group</source>
        <translation>Modifier le groupe</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Supprimer le groupe</translation>
    </message>
    <message>
        <source>Device Search</source>
        <translation>Recherche</translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Device Modify</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>All Group</source>
        <translation>Tous les groupes</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete the selected group(s)?</source>
        <translation>Voulez-vous vraiment supprimer les groupes sélectionnés ?</translation>
    </message>
    <message>
        <source>Are you sure to delete the selected devices.</source>
        <translation>Voulez-vous vraiment supprimer les appareils sélectionnés ?</translation>
    </message>
    <message>
        <source>A device with the same address and port is already registered.</source>
        <translation>Un appareil avec la même adresse et le même port est déjà enregistré.</translation>
    </message>
    <message>
        <source>The same stream (address, port and path) is already registered.</source>
        <translation>Le même flux (adresse, port et chemin) est déjà enregistré.</translation>
    </message>
    <message>
        <source>A device with the same zero-configuration address and port is already registered.</source>
        <translation>Un appareil avec la même adresse zéro-configuration et le même port est déjà enregistré.</translation>
    </message>
    <message>
        <source>The certificate of the device &quot;%1&quot; has changed. The connection was refused.</source>
        <translation>Le certificat de l&apos;appareil &quot;%1&quot; a changé. La connexion a été refusée.</translation>
    </message>
    <message>
        <source>The device &quot;%1&quot; shows a certificate that no known authority signed.
SHA-256 fingerprint:
%2
Trust this certificate for this device?</source>
        <translation>L&apos;appareil &quot;%1&quot; présente un certificat qu&apos;aucune autorité connue n&apos;a signé.
Empreinte SHA-256 :
%2
Faire confiance à ce certificat pour cet appareil ?</translation>
    </message>
    <message>
        <source>The certificate of the device &quot;%1&quot; could not be kept: %2</source>
        <translation>Le certificat de l&apos;appareil &quot;%1&quot; n&apos;a pas pu être conservé : %2</translation>
    </message>
    <message>
        <source>%1 Files (*.%1);;All Files (*)</source>
        <translation>Fichiers %1 (*.%1);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>QDeviceTblView</name>
    <message>
        <source>Add Device</source>
        <translation>Ajouter un appareil</translation>
    </message>
    <message>
        <source>Assign New IP</source>
        <translation>Attribuer une nouvelle IP</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Redémarrer</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Réglages d&apos;usine</translation>
    </message>
</context>
<context>
    <name>QDeviceTreeView</name>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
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
        <translation>bps</translation>
    </message>
    <message>
        <source>Fps</source>
        <translation>ips</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Enreg.</translation>
    </message>
    <message>
        <source>Ver</source>
        <translation>Ver.</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>Quitter le plein écran</translation>
    </message>
</context>
<context>
    <name>QDiscoveryDlg</name>
    <message>
        <source>Please wait.</source>
        <translation>Veuillez patienter.</translation>
    </message>
    <message>
        <source>The request could not be sent to these devices:</source>
        <translation>La demande n&apos;a pas pu être envoyée à ces appareils :</translation>
    </message>
    <message>
        <source>There are not enough addresses from %1 on for %2 devices.</source>
        <translation>Il n&apos;y a pas assez d&apos;adresses à partir de %1 pour %2 appareils.</translation>
    </message>
    <message>
        <source>Reset device(s) %1 / %2</source>
        <translation>Réinitialisation des appareils %1 / %2</translation>
    </message>
    <message>
        <source>Restart device(s) %1 / %2</source>
        <translation>Redémarrage des appareils %1 / %2</translation>
    </message>
    <message>
        <source>Default device(s) %1 / %2</source>
        <translation>Réglages d&apos;usine des appareils %1 / %2</translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation>Ajouter un appareil</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>IP Device</source>
        <translation>Appareil IP</translation>
    </message>
    <message>
        <source>Onvif Device</source>
        <translation>Appareil ONVIF</translation>
    </message>
    <message>
        <source>IP Device v2</source>
        <translation>Appareil IP v2</translation>
    </message>
    <message>
        <source>Device Search</source>
        <translation>Recherche d&apos;appareils</translation>
    </message>
    <message>
        <source>items found.</source>
        <translation>éléments trouvés.</translation>
    </message>
</context>
<context>
    <name>QEventDlg</name>
    <message>
        <source>Event</source>
        <translation>Événement</translation>
    </message>
</context>
<context>
    <name>QEventRegisterDlg</name>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Add Event</source>
        <translation>Ajouter un événement</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Planning</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>These deleted devices were removed from the event policies that named them:
%1</source>
        <translation>Ces appareils supprimés ont été retirés des règles d&apos;événements qui les désignaient :
%1</translation>
    </message>
</context>
<context>
    <name>QEventTblDelegate</name>
    <message>
        <source>Unknown (%1)</source>
        <translation>Inconnu (%1)</translation>
    </message>
</context>
<context>
    <name>QEventTblHeaderView</name>
    <message>
        <source>EVENT IN</source>
        <translation>ÉVÉNEMENT ENTRANT</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>APPAREIL</translation>
    </message>
    <message>
        <source>EVENT OUT</source>
        <translation>ACTION</translation>
    </message>
    <message>
        <source>TARGET</source>
        <translation>CIBLE</translation>
    </message>
</context>
<context>
    <name>QEventTblView</name>
    <message>
        <source>%1 NVR(s), %2 Camera(s)</source>
        <translation>%1 NVR, %2 caméra(s)</translation>
    </message>
    <message>
        <source>%1 NVR(s)</source>
        <translation>%1 NVR</translation>
    </message>
    <message>
        <source>%1 Camera(s)</source>
        <translation>%1 caméra(s)</translation>
    </message>
    <message>
        <source>%1 - Preset %2</source>
        <translation>%1 - Préréglage %2</translation>
    </message>
    <message>
        <source>%1 - Monitor %2</source>
        <translation>%1 - Moniteur %2</translation>
    </message>
    <message>
        <source>%1 - Live %2</source>
        <translation>%1 - Direct %2</translation>
    </message>
    <message>
        <source>%1 - Trigger %2</source>
        <translation>%1 - Déclencheur %2</translation>
    </message>
</context>
<context>
    <name>QEventTypeTblView</name>
    <message>
        <source>NAME</source>
        <translation>NOM</translation>
    </message>
    <message>
        <source>All Event</source>
        <translation>Tous les événements</translation>
    </message>
</context>
<context>
    <name>QFwUpgradeDlg</name>
    <message>
        <source>F/W Upgrade</source>
        <translation>Mise à jour du firmware</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>These devices are being upgraded already and were left as they are:</source>
        <translation>Ces appareils sont déjà en cours de mise à jour et n&apos;ont pas été touchés :</translation>
    </message>
    <message>
        <source>Firmware upgrades are still running. Stop them and close?</source>
        <translation>Des mises à jour du firmware sont en cours. Les arrêter et fermer ?</translation>
    </message>
</context>
<context>
    <name>QGlobalConfig</name>
    <message>
        <source>The configuration database %1 cannot be used: %2.</source>
        <translation>La base de configuration %1 ne peut pas être utilisée : %2.</translation>
    </message>
</context>
<context>
    <name>QGroupTreeView</name>
    <message>
        <source>GROUP LIST</source>
        <translation>LISTE DES GROUPES</translation>
    </message>
</context>
<context>
    <name>QLoginQuestionDlg</name>
    <message>
        <source>Onvif Discovery</source>
        <translation>Découverte ONVIF</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Identifiant</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Please enter your Login ID</source>
        <translation>Veuillez saisir votre identifiant</translation>
    </message>
</context>
<context>
    <name>QManualRegisterDlg</name>
    <message>
        <source>Please wait.</source>
        <translation>Veuillez patienter.</translation>
    </message>
    <message>
        <source>Successfully Connected</source>
        <translation>Connexion réussie</translation>
    </message>
    <message>
        <source>The connection failed.</source>
        <translation>La connexion a échoué.</translation>
    </message>
    <message>
        <source>Invalid User ID or Password.</source>
        <translation>Identifiant ou mot de passe incorrect.</translation>
    </message>
    <message>
        <source>The model does not support.</source>
        <translation>Ce modèle n&apos;est pas pris en charge.</translation>
    </message>
    <message>
        <source>Zovero</source>
        <translation>Zovero</translation>
    </message>
    <message>
        <source>The login failed.(unknown error)</source>
        <translation>L&apos;identification a échoué. (erreur inconnue)</translation>
    </message>
    <message>
        <source>The device asks for the password without encryption, so it was not sent and the login was not checked. Turn on SSL to check it.</source>
        <translation>L&apos;appareil demande le mot de passe sans chiffrement : il n&apos;a donc pas été envoyé et l&apos;identification n&apos;a pas été vérifiée. Activez SSL pour la vérifier.</translation>
    </message>
    <message>
        <source>Please enter Device name.</source>
        <translation>Veuillez saisir le nom de l&apos;appareil.</translation>
    </message>
    <message>
        <source>Please enter Zovero User ID.</source>
        <translation>Veuillez saisir l&apos;identifiant Zovero.</translation>
    </message>
    <message>
        <source>Please enter P2P Peer ID.</source>
        <translation>Veuillez saisir l&apos;identifiant P2P.</translation>
    </message>
    <message>
        <source>Please enter IP address name.</source>
        <translation>Veuillez saisir l&apos;adresse IP.</translation>
    </message>
    <message>
        <source>Please enter the address</source>
        <translation>Veuillez saisir l&apos;adresse</translation>
    </message>
    <message>
        <source>Connect Failed.</source>
        <translation>Échec de la connexion.</translation>
    </message>
    <message>
        <source>Successfully Loaded</source>
        <translation>Chargement réussi</translation>
    </message>
    <message>
        <source>Failed to obtain device information. Please check the connection information.</source>
        <translation>Impossible d&apos;obtenir les informations de l&apos;appareil. Vérifiez les données de connexion.</translation>
    </message>
    <message>
        <source>Different input port and the device port. Do you want to change?</source>
        <translation>Le port saisi diffère du port de l&apos;appareil. Voulez-vous le changer ?</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>Type d&apos;appareil</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Http Port</source>
        <translation>Port HTTP</translation>
    </message>
    <message>
        <source>Https Port</source>
        <translation>Port HTTPS</translation>
    </message>
    <message>
        <source>Video Port</source>
        <translation>Port vidéo</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Identifiant</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protocole</translation>
    </message>
    <message>
        <source>High Stream</source>
        <translation>Flux haut</translation>
    </message>
    <message>
        <source>Low Stream</source>
        <translation>Flux bas</translation>
    </message>
    <message>
        <source>Onvif Service URI</source>
        <translation>URI du service ONVIF</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Use Zovero</source>
        <translation>Utiliser Zovero</translation>
    </message>
    <message>
        <source>Zovero User ID</source>
        <translation>Identifiant Zovero</translation>
    </message>
    <message>
        <source>Search Port</source>
        <translation>Port de recherche</translation>
    </message>
    <message>
        <source>Callback Port</source>
        <translation>Port de rappel</translation>
    </message>
    <message>
        <source>High Stream URI</source>
        <translation>URI du flux haut</translation>
    </message>
    <message>
        <source>Low Stream URI</source>
        <translation>URI du flux bas</translation>
    </message>
    <message>
        <source>Recorder</source>
        <translation>Enregistreur</translation>
    </message>
    <message>
        <source>IP Camera</source>
        <translation>Caméra IP</translation>
    </message>
    <message>
        <source>Onvif Camera</source>
        <translation>Caméra ONVIF</translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation>RTSP</translation>
    </message>
    <message>
        <source>Recorder Type A</source>
        <translation>Enregistreur type A</translation>
    </message>
    <message>
        <source>NVR Camera</source>
        <translation>Caméra NVR</translation>
    </message>
    <message>
        <source>Recorder Type B</source>
        <translation>Enregistreur type B</translation>
    </message>
    <message>
        <source>Recorder Type C</source>
        <translation>Enregistreur type C</translation>
    </message>
    <message>
        <source>Test Connection</source>
        <translation>Tester la connexion</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Add device</source>
        <translation>Ajouter un appareil</translation>
    </message>
    <message>
        <source>Modify device</source>
        <translation>Modifier l&apos;appareil</translation>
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
        <translation>Type de connexion</translation>
    </message>
    <message>
        <source>SSL</source>
        <translation>SSL</translation>
    </message>
    <message>
        <source>Not Use</source>
        <translation>Non utilisé</translation>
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
        <translation>ID PAIR</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Completed</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>Rename Favorite</source>
        <translation>Renommer le favori</translation>
    </message>
    <message>
        <source>Modify Favorite</source>
        <translation>Modifier le favori</translation>
    </message>
    <message>
        <source>Mic</source>
        <translation>Micro</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Instant Playback</source>
        <translation>Relecture instantanée</translation>
    </message>
    <message>
        <source>Ptz</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Image Rotation</source>
        <translation>Rotation de l&apos;image</translation>
    </message>
    <message>
        <source>Close Sequence Mode</source>
        <translation>Quitter le mode séquence</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>Zoom numérique</translation>
    </message>
    <message>
        <source>Emergency Record</source>
        <translation>Enregistrement d&apos;urgence</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Iris Close</source>
        <translation>Fermer le diaphragme</translation>
    </message>
    <message>
        <source>Iris Open</source>
        <translation>Ouvrir le diaphragme</translation>
    </message>
    <message>
        <source>Focus Near</source>
        <translation>Mise au point proche</translation>
    </message>
    <message>
        <source>Focus Far</source>
        <translation>Mise au point lointaine</translation>
    </message>
    <message>
        <source>Smart Focus</source>
        <translation>Mise au point intelligente</translation>
    </message>
    <message>
        <source>Auto Focus</source>
        <translation>Mise au point auto</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Gérer</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Fast Backward Play</source>
        <translation>Retour rapide</translation>
    </message>
    <message>
        <source>Step Backward</source>
        <translation>Image précédente</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Lecture/Pause</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>Image suivante</translation>
    </message>
    <message>
        <source>Fast Forward Play</source>
        <translation>Avance rapide</translation>
    </message>
    <message>
        <source>Move Time</source>
        <translation>Aller à l&apos;heure</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>The map image file cannot be found.</source>
        <translation>Le fichier image du plan est introuvable.</translation>
    </message>
    <message>
        <source>The map image file is larger than 64 MiB.</source>
        <translation>Le fichier image du plan dépasse 64 Mio.</translation>
    </message>
    <message>
        <source>The map image file cannot be read.</source>
        <translation>Le fichier image du plan ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The map image file is not a picture the map can show.</source>
        <translation>Le fichier image du plan n&apos;est pas une image que le plan peut afficher.</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Mouvement</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>Perte vidéo</translation>
    </message>
    <message>
        <source>Pin-Interest</source>
        <translation>Point d&apos;intérêt</translation>
    </message>
    <message>
        <source>Panic</source>
        <translation>Panique</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Line Detect</source>
        <translation>Détection de ligne</translation>
    </message>
    <message>
        <source>Field Detect</source>
        <translation>Détection de zone</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Absence</translation>
    </message>
    <message>
        <source>Loitering</source>
        <translation>Maraudage</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>Sabotage</translation>
    </message>
    <message>
        <source>Human Detect</source>
        <translation>Détection humaine</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>Intrusion</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Popup</source>
        <translation>Fenêtre</translation>
    </message>
    <message>
        <source>Event Spot</source>
        <translation>Spot événement</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Déclencheur</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>NotificationPopUp</source>
        <translation>Fenêtre de notification</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Voice Recognition</source>
        <translation>Reconnaissance vocale</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>On Boot</source>
        <translation>Au démarrage</translation>
    </message>
    <message>
        <source>Network Loss</source>
        <translation>Perte réseau</translation>
    </message>
    <message>
        <source>VA Motion</source>
        <translation>Mouvement VA</translation>
    </message>
    <message>
        <source>VA LineCount</source>
        <translation>Comptage de ligne VA</translation>
    </message>
    <message>
        <source>VA Exit</source>
        <translation>Sortie VA</translation>
    </message>
    <message>
        <source>VA Disappear</source>
        <translation>Disparition VA</translation>
    </message>
    <message>
        <source>VA Absent</source>
        <translation>Absence VA</translation>
    </message>
    <message>
        <source>VA Tracking</source>
        <translation>Suivi VA</translation>
    </message>
    <message>
        <source>VA Cross</source>
        <translation>Franchissement VA</translation>
    </message>
    <message>
        <source>VA Abandon</source>
        <translation>Objet abandonné VA</translation>
    </message>
    <message>
        <source>VA Removal</source>
        <translation>Objet enlevé VA</translation>
    </message>
    <message>
        <source>VA Enter</source>
        <translation>Entrée VA</translation>
    </message>
    <message>
        <source>VA Alarm</source>
        <translation>Alarme VA</translation>
    </message>
    <message>
        <source>VA Zone</source>
        <translation>Zone VA</translation>
    </message>
    <message>
        <source>VA Rule</source>
        <translation>Règle VA</translation>
    </message>
    <message>
        <source>VA Scnchg</source>
        <translation>Changement de scène VA</translation>
    </message>
    <message>
        <source>VA Unfoc</source>
        <translation>Flou VA</translation>
    </message>
    <message>
        <source>VA Tampering</source>
        <translation>Sabotage VA</translation>
    </message>
    <message>
        <source>VA Line</source>
        <translation>Ligne VA</translation>
    </message>
    <message>
        <source>VA Area</source>
        <translation>Zone VA</translation>
    </message>
    <message>
        <source>VA Color</source>
        <translation>Couleur VA</translation>
    </message>
    <message>
        <source>Unknown Event</source>
        <translation>Événement inconnu</translation>
    </message>
    <message>
        <source>Caustion: %1</source>
        <translation>Attention : %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Avertissement : %1</translation>
    </message>
    <message>
        <source>Normal: %1</source>
        <translation>Normal : %1</translation>
    </message>
    <message>
        <source>Log: %1</source>
        <translation>Journal : %1</translation>
    </message>
    <message>
        <source>Alarm1(Camera)</source>
        <translation>Alarme1 (caméra)</translation>
    </message>
    <message>
        <source>Alarm2(Camera)</source>
        <translation>Alarme2 (caméra)</translation>
    </message>
    <message>
        <source>VA Field</source>
        <translation>Zone VA</translation>
    </message>
    <message>
        <source>Audio Detection</source>
        <translation>Détection audio</translation>
    </message>
    <message>
        <source>VA Intrusion</source>
        <translation>Intrusion VA</translation>
    </message>
    <message>
        <source>VA Loitering</source>
        <translation>VA Maraudage</translation>
    </message>
    <message>
        <source>VA Human Detect</source>
        <translation>VA Détection de personne</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>VideoLoss</source>
        <translation>Perte vidéo</translation>
    </message>
    <message>
        <source>Flame Detect</source>
        <translation>Détection de flamme</translation>
    </message>
    <message>
        <source>HDD Error</source>
        <translation>Erreur disque</translation>
    </message>
    <message>
        <source>Tampering</source>
        <translation>Sabotage</translation>
    </message>
    <message>
        <source>Alarm3(Camera)</source>
        <translation>Alarme3 (caméra)</translation>
    </message>
    <message>
        <source>Alarm4(Camera)</source>
        <translation>Alarme4 (caméra)</translation>
    </message>
    <message>
        <source>Alarm(Recorder)</source>
        <translation>Alarme (enregistreur)</translation>
    </message>
    <message>
        <source>Message Popup</source>
        <translation>Message contextuel</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Wiper</source>
        <translation>Essuie-glace</translation>
    </message>
    <message>
        <source>Washer</source>
        <translation>Lave-glace</translation>
    </message>
</context>
<context>
    <name>QPXTDateTimePickWidget</name>
    <message>
        <source>DST</source>
        <translation>HE</translation>
    </message>
</context>
<context>
    <name>QSearchTblView</name>
    <message>
        <source>TIME</source>
        <translation>HEURE</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NOM</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>APPAREIL</translation>
    </message>
    <message>
        <source>EVENT</source>
        <translation>ÉVÉNEMENT</translation>
    </message>
    <message>
        <source>BILL</source>
        <translation>TICKET</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>PRESET NAME</source>
        <translation>NOM DU PRESET</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>TOUR NAME</source>
        <translation>NOM DE LA RONDE</translation>
    </message>
    <message>
        <source>DURATION(S)</source>
        <translation>DURÉE (S)</translation>
    </message>
    <message>
        <source>DATE TIME</source>
        <translation>DATE HEURE</translation>
    </message>
    <message>
        <source>USER</source>
        <translation>UTILISATEUR</translation>
    </message>
    <message>
        <source>LOG</source>
        <translation>JOURNAL</translation>
    </message>
    <message>
        <source>ABOUT</source>
        <translation>À PROPOS</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>ADRESSE</translation>
    </message>
    <message>
        <source>EVENT OUT</source>
        <translation>ACTION</translation>
    </message>
    <message>
        <source>TARGET</source>
        <translation>CIBLE</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>Quitter le plein écran</translation>
    </message>
</context>
<context>
    <name>QSetupDeviceTreeListModel</name>
    <message>
        <source>- Monitor #%1</source>
        <translation>- Moniteur #%1</translation>
    </message>
    <message>
        <source>- CH #%1</source>
        <translation>- CH #%1</translation>
    </message>
    <message>
        <source>Ch #%1 - Strm #%2</source>
        <translation>CH #%1 - Flux #%2</translation>
    </message>
    <message>
        <source>Stream%1</source>
        <translation>Flux%1</translation>
    </message>
</context>
<context>
    <name>QStandardItemModel</name>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
</context>
<context>
    <name>QTreeView</name>
    <message>
        <source>MODEL</source>
        <translation>MODÈLE</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NOM</translation>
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
        <translation>APPAREIL</translation>
    </message>
    <message>
        <source>Modify Device</source>
        <translation>Modifier l&apos;appareil</translation>
    </message>
    <message>
        <source>Delete Device</source>
        <translation>Supprimer l&apos;appareil</translation>
    </message>
    <message>
        <source>Check Device</source>
        <translation>Vérifier l&apos;appareil</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>Change Account</source>
        <translation>Changer de compte</translation>
    </message>
    <message>
        <source>Quick View</source>
        <translation>Vue rapide</translation>
    </message>
    <message>
        <source>F/W Upgrade</source>
        <translation>Mise à jour du firmware</translation>
    </message>
    <message>
        <source>Open device web page</source>
        <translation>Ouvrir la page web de l&apos;appareil</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Redémarrer</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Réglages d&apos;usine</translation>
    </message>
</context>
<context>
    <name>QUpgradeTblView</name>
    <message>
        <source>NAME</source>
        <translation>NOM</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>ADRESSE</translation>
    </message>
    <message>
        <source>PROGRESSION</source>
        <translation>PROGRESSION</translation>
    </message>
</context>
<context>
    <name>QUserAuthorityDlg</name>
    <message>
        <source>you have to choice one of &quot;live&quot; or &quot;playback&quot; or &quot;status&quot;.</source>
        <translation>Choisissez au moins &quot;direct&quot;, &quot;lecture&quot; ou &quot;état&quot;.</translation>
    </message>
</context>
<context>
    <name>QUserDeviceDlg</name>
    <message>
        <source>Selected device list</source>
        <translation>Appareils sélectionnés</translation>
    </message>
    <message>
        <source>Please select the device you want to add to the User</source>
        <translation>Sélectionnez les appareils à ajouter à l&apos;utilisateur</translation>
    </message>
</context>
<context>
    <name>QUserDeviceGroupDlg</name>
    <message>
        <source>Selected device group list</source>
        <translation>Groupes d&apos;appareils sélectionnés</translation>
    </message>
    <message>
        <source>Please select the device group you want to add to the User</source>
        <translation>Sélectionnez les groupes d&apos;appareils à ajouter à l&apos;utilisateur</translation>
    </message>
</context>
<context>
    <name>QUserDlg</name>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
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
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>QUserFavoriteDlg</name>
    <message>
        <source>Selected favorite list</source>
        <translation>Favoris sélectionnés</translation>
    </message>
    <message>
        <source>Please select the Favorite you want to add to the User</source>
        <translation>Sélectionnez les favoris à ajouter à l&apos;utilisateur</translation>
    </message>
</context>
<context>
    <name>QUserGroupNameDlg</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>Administrateur</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Empty name field.</source>
        <translation>Le champ du nom est vide.</translation>
    </message>
    <message>
        <source>The user group name is already in use.</source>
        <translation>Ce nom de groupe d&apos;utilisateurs est déjà utilisé.</translation>
    </message>
</context>
<context>
    <name>QUserGroupTreeView</name>
    <message>
        <source>GROUP LIST</source>
        <translation>LISTE DES GROUPES</translation>
    </message>
</context>
<context>
    <name>QUserNameDlg</name>
    <message>
        <source>Empty name field.</source>
        <translation>Le champ du nom est vide.</translation>
    </message>
    <message>
        <source>Empty login id field.</source>
        <translation>Le champ identifiant est vide.</translation>
    </message>
    <message>
        <source>The user ID is already in use.</source>
        <translation>Cet identifiant est déjà utilisé.</translation>
    </message>
    <message>
        <source> Empty password &amp; confirm field.</source>
        <translation> Le mot de passe et sa confirmation sont vides.</translation>
    </message>
    <message>
        <source> The password confirmation does not match.</source>
        <translation> La confirmation du mot de passe ne correspond pas.</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Identifiant</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>The password could not be stored.</source>
        <translation>Le mot de passe n&apos;a pas pu être enregistré.</translation>
    </message>
</context>
<context>
    <name>QUserPickPage</name>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
</context>
<context>
    <name>QUserRegisterDlg</name>
    <message>
        <source>Add User</source>
        <translation>Ajouter un utilisateur</translation>
    </message>
    <message>
        <source>User Modify</source>
        <translation>Modifier l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete the selected user group(s)?</source>
        <translation>Voulez-vous vraiment supprimer les groupes d&apos;utilisateurs sélectionnés ?</translation>
    </message>
    <message>
        <source>The selected user group can not be deleted. (Including the current login user information)</source>
        <translation>Le groupe d&apos;utilisateurs sélectionné ne peut pas être supprimé. (Il contient l&apos;utilisateur connecté)</translation>
    </message>
    <message>
        <source>You can not delete a selected group(Administrator).</source>
        <translation>Le groupe sélectionné (Administrateur) ne peut pas être supprimé.</translation>
    </message>
    <message>
        <source>Choose the user you want to edit.</source>
        <translation>Choisissez l&apos;utilisateur à modifier.</translation>
    </message>
    <message>
        <source>This user is not included in the user group.</source>
        <translation>Cet utilisateur n&apos;appartient à aucun groupe d&apos;utilisateurs.</translation>
    </message>
    <message>
        <source>These users could not be saved; check that no other user has their user ID:
%1</source>
        <translation>Ces utilisateurs n&apos;ont pas pu être enregistrés ; vérifiez qu&apos;aucun autre utilisateur n&apos;a leur identifiant :
%1</translation>
    </message>
</context>
<context>
    <name>QuickViewDlg</name>
    <message>
        <source>Quick View</source>
        <translation>Vue rapide</translation>
    </message>
    <message>
        <source>High Stream</source>
        <translation>Flux haut</translation>
    </message>
    <message>
        <source>Low Stream</source>
        <translation>Flux bas</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::AboutDlg</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::DecoderPanel</name>
    <message>
        <source>Layout Setting</source>
        <translation>Réglage de la disposition</translation>
    </message>
    <message>
        <source>Audio Output</source>
        <translation>Sortie audio</translation>
    </message>
    <message>
        <source>Alarm Output</source>
        <translation>Sortie d&apos;alarme</translation>
    </message>
    <message>
        <source>Load File</source>
        <translation>Charger un fichier</translation>
    </message>
    <message>
        <source>The file name is longer than the decoder can take.</source>
        <translation>Le nom du fichier est trop long pour le décodeur.</translation>
    </message>
    <message>
        <source>%1 did not accept the file.</source>
        <translation>%1 n&apos;a pas accepté le fichier.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Are you sure you want to channel assign?</source>
        <translation>Voulez-vous vraiment affecter les canaux ?</translation>
    </message>
    <message>
        <source>%1 did not accept the channel assignment.</source>
        <translation>%1 n&apos;a pas accepté l&apos;affectation des canaux.</translation>
    </message>
    <message>
        <source>The address of %1 is not an IPv4 address the decoder can use.</source>
        <translation>L&apos;adresse de %1 n&apos;est pas une adresse IPv4 utilisable par le décodeur.</translation>
    </message>
    <message>
        <source>The login of %1 is longer than the decoder can take.</source>
        <translation>L&apos;identifiant de %1 est trop long pour le décodeur.</translation>
    </message>
    <message>
        <source>A stream address of %1 is longer than the decoder can take.</source>
        <translation>Une adresse de flux de %1 est trop longue pour le décodeur.</translation>
    </message>
    <message>
        <source>%1 Channel</source>
        <translation>Canal %1</translation>
    </message>
    <message>
        <source>Alarm Out %1</source>
        <translation>Sortie d&apos;alarme %1</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::DispPanel</name>
    <message>
        <source>Merge</source>
        <translation>Fusionner</translation>
    </message>
    <message>
        <source>Unmerge</source>
        <translation>Séparer</translation>
    </message>
    <message>
        <source>Save Layout</source>
        <translation>Enregistrer la disposition</translation>
    </message>
    <message>
        <source>Cancel Layout</source>
        <translation>Annuler la disposition</translation>
    </message>
    <message>
        <source>The layout could not be saved.</source>
        <translation>La disposition n&apos;a pas pu être enregistrée.</translation>
    </message>
    <message>
        <source>You are using %1 Layout currently. Are you sure that you want to delete the selected layout?</source>
        <translation>Vous utilisez actuellement la disposition %1. Voulez-vous vraiment supprimer la disposition sélectionnée ?</translation>
    </message>
    <message>
        <source>Are you sure that you want to delete the selected layout?</source>
        <translation>Voulez-vous vraiment supprimer la disposition sélectionnée ?</translation>
    </message>
    <message>
        <source>The layout could not be deleted.</source>
        <translation>La disposition n&apos;a pas pu être supprimée.</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::EventPanel</name>
    <message>
        <source>Snap List</source>
        <translation>Liste des captures</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Plein écran</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::LPRPanel</name>
    <message>
        <source>No connected device.</source>
        <translation>Aucun appareil connecté.</translation>
    </message>
    <message>
        <source>The data does not exist</source>
        <translation>Les données n&apos;existent pas</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::LivePanel</name>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Panoramic</source>
        <translation>Panoramique</translation>
    </message>
    <message>
        <source>2 Panoramic</source>
        <translation>2 panoramiques</translation>
    </message>
    <message>
        <source>Main + 3Pane</source>
        <translation>Principal + 3 volets</translation>
    </message>
    <message>
        <source>4Pane</source>
        <translation>4 volets</translation>
    </message>
    <message>
        <source>Panoramic + 2Pane</source>
        <translation>Panoramique + 2 volets</translation>
    </message>
    <message>
        <source>Main + 8Pane</source>
        <translation>Principal + 8 volets</translation>
    </message>
    <message>
        <source>Fisheye Filter</source>
        <translation>Filtre fisheye</translation>
    </message>
    <message>
        <source>Celling</source>
        <translation>Plafond</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Mur</translation>
    </message>
    <message>
        <source>Emergency Record</source>
        <translation>Enregistrement d&apos;urgence</translation>
    </message>
    <message>
        <source>VCA Overlay</source>
        <translation>Superposition VCA</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Règle</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objet</translation>
    </message>
    <message>
        <source>Instant Playback</source>
        <translation>Relecture instantanée</translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <source>2 Minutes</source>
        <translation>2 minutes</translation>
    </message>
    <message>
        <source>3 Minutes</source>
        <translation>3 minutes</translation>
    </message>
    <message>
        <source>5 Minutes</source>
        <translation>5 minutes</translation>
    </message>
    <message>
        <source>10 Minutes</source>
        <translation>10 minutes</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 minutes</translation>
    </message>
    <message>
        <source>60 Minutes</source>
        <translation>60 minutes</translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation>Commande PTZ</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>Enregistrer le preset</translation>
    </message>
    <message>
        <source>Go Preset</source>
        <translation>Aller au preset</translation>
    </message>
    <message>
        <source>Go Tour</source>
        <translation>Lancer la ronde</translation>
    </message>
    <message>
        <source>Close PTZ Control</source>
        <translation>Fermer la commande PTZ</translation>
    </message>
    <message>
        <source>Move Time</source>
        <translation>Aller à l&apos;heure</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Close Instant Playback</source>
        <translation>Fermer la relecture instantanée</translation>
    </message>
    <message>
        <source>Are you sure you want to stop recording?</source>
        <translation>Voulez-vous vraiment arrêter l&apos;enregistrement ?</translation>
    </message>
    <message>
        <source>%1 Preset</source>
        <translation>Préréglage %1</translation>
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
        <translation>Système</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>All System Log</source>
        <translation>Tous les journaux système</translation>
    </message>
    <message>
        <source>All Device Log</source>
        <translation>Tous les journaux d&apos;appareils</translation>
    </message>
    <message>
        <source>All User Log</source>
        <translation>Tous les journaux d&apos;utilisateurs</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>CSV Export</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Invalid search time </source>
        <translation>Heure de recherche invalide </translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>csv Files (*.csv)</source>
        <translation>Fichiers csv (*.csv)</translation>
    </message>
    <message>
        <source>The log could not be read.</source>
        <translation>Le journal n&apos;a pas pu être lu.</translation>
    </message>
    <message>
        <source>Screen of the last session</source>
        <translation>Écran de la dernière session</translation>
    </message>
    <message>
        <source>Connect</source>
        <comment>device log</comment>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <comment>device log</comment>
        <translation>Déconnecté</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::MainPanel</name>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>Identifiant ou mot de passe incorrect</translation>
    </message>
    <message>
        <source>Program UnLock</source>
        <translation>Déverrouiller le programme</translation>
    </message>
    <message>
        <source>Program Lock</source>
        <translation>Verrouiller le programme</translation>
    </message>
    <message>
        <source>Are you sure you want to last session restore?</source>
        <translation>Voulez-vous vraiment restaurer la dernière session ?</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>Veuillez patienter.</translation>
    </message>
    <message>
        <source>These changes could not be stored:</source>
        <translation>Ces modifications n&apos;ont pas pu être enregistrées :</translation>
    </message>
    <message>
        <source>The changes are still being applied.</source>
        <translation>Les modifications sont encore en cours d&apos;application.</translation>
    </message>
    <message>
        <source>the configuration database could not be written (%1)</source>
        <translation>la base de configuration n&apos;a pas pu être écrite (%1)</translation>
    </message>
    <message>
        <source>the changes could not be committed (%1)</source>
        <translation>les modifications n&apos;ont pas pu être validées (%1)</translation>
    </message>
    <message>
        <source>Nothing of these changes was stored; the configuration is as it was.</source>
        <translation>Aucune de ces modifications n&apos;a été enregistrée ; la configuration est inchangée.</translation>
    </message>
    <message>
        <source>%1 could not be added</source>
        <translation>%1 n&apos;a pas pu être ajouté</translation>
    </message>
    <message>
        <source>%1 has no recorder</source>
        <translation>%1 n&apos;a pas d&apos;enregistreur</translation>
    </message>
    <message>
        <source>%1 could not be stored</source>
        <translation>%1 n&apos;a pas pu être enregistré</translation>
    </message>
    <message>
        <source>%1 could not be removed</source>
        <translation>%1 n&apos;a pas pu être retiré</translation>
    </message>
    <message>
        <source>a map item of %1 could not be removed</source>
        <translation>un élément de plan de %1 n&apos;a pas pu être retiré</translation>
    </message>
    <message>
        <source>group %1 could not be removed</source>
        <translation>le groupe %1 n&apos;a pas pu être retiré</translation>
    </message>
    <message>
        <source>group %1 could not be stored</source>
        <translation>le groupe %1 n&apos;a pas pu être enregistré</translation>
    </message>
    <message>
        <source>user group %1 could not be removed</source>
        <translation>le groupe d&apos;utilisateurs %1 n&apos;a pas pu être retiré</translation>
    </message>
    <message>
        <source>user group %1 could not be stored</source>
        <translation>le groupe d&apos;utilisateurs %1 n&apos;a pas pu être enregistré</translation>
    </message>
    <message>
        <source>user %1 could not be removed</source>
        <translation>l&apos;utilisateur %1 n&apos;a pas pu être retiré</translation>
    </message>
    <message>
        <source>user %1 could not be stored</source>
        <translation>l&apos;utilisateur %1 n&apos;a pas pu être enregistré</translation>
    </message>
    <message>
        <source>an event policy could not be removed</source>
        <translation>une règle d&apos;événement n&apos;a pas pu être retirée</translation>
    </message>
    <message>
        <source>an event policy could not be stored</source>
        <translation>une règle d&apos;événement n&apos;a pas pu être enregistrée</translation>
    </message>
    <message>
        <source>Users were changed: please log in again.</source>
        <translation>Utilisateurs modifiés : reconnectez-vous.</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::MapPanelBottom</name>
    <message>
        <source>SnapShot</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Disposition</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Close All</source>
        <translation>Tout fermer</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::PlaybackPanel</name>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Export Status</source>
        <translation>État de l&apos;export</translation>
    </message>
    <message>
        <source>USE DST</source>
        <translation>UTILISER L&apos;HEURE D&apos;ÉTÉ</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Disposition</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Disconnect All</source>
        <translation>Tout déconnecter</translation>
    </message>
    <message>
        <source>Move first</source>
        <translation>Aller au début</translation>
    </message>
    <message>
        <source>Fast rewind</source>
        <translation>Retour rapide</translation>
    </message>
    <message>
        <source>play</source>
        <translation>lecture</translation>
    </message>
    <message>
        <source>Fast forward</source>
        <translation>Avance rapide</translation>
    </message>
    <message>
        <source>Move last</source>
        <translation>Aller à la fin</translation>
    </message>
    <message>
        <source>Step Backward</source>
        <translation>Image précédente</translation>
    </message>
    <message>
        <source>Step change</source>
        <translation>Changer le pas</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>Image suivante</translation>
    </message>
    <message>
        <source>1 Frame</source>
        <translation>1 image</translation>
    </message>
    <message>
        <source>5 Second</source>
        <translation>5 secondes</translation>
    </message>
    <message>
        <source>10 Second</source>
        <translation>10 secondes</translation>
    </message>
    <message>
        <source>30 Second</source>
        <translation>30 secondes</translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <source>5 Minute</source>
        <translation>5 minutes</translation>
    </message>
    <message>
        <source>10 Minute</source>
        <translation>10 minutes</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>pause</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Panoramic</source>
        <translation>Panoramique</translation>
    </message>
    <message>
        <source>2 Panoramic</source>
        <translation>2 panoramiques</translation>
    </message>
    <message>
        <source>Main + 3Pane</source>
        <translation>Principal + 3 volets</translation>
    </message>
    <message>
        <source>4Pane</source>
        <translation>4 volets</translation>
    </message>
    <message>
        <source>Panoramic + 2Pane</source>
        <translation>Panoramique + 2 volets</translation>
    </message>
    <message>
        <source>Main + 8Pane</source>
        <translation>Principal + 8 volets</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Image Rotation</source>
        <translation>Rotation de l&apos;image</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>Zoom numérique</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Format d&apos;image</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>Quitter le plein écran</translation>
    </message>
    <message>
        <source>Close Digital Zoom</source>
        <translation>Fermer le zoom numérique</translation>
    </message>
    <message>
        <source>0 degree</source>
        <translation>0 degré</translation>
    </message>
    <message>
        <source>Clockwise 90 degrees</source>
        <translation>90 degrés horaire</translation>
    </message>
    <message>
        <source>Clockwise 180 degrees</source>
        <translation>180 degrés horaire</translation>
    </message>
    <message>
        <source>Counterclockwise 90 degrees</source>
        <translation>90 degrés antihoraire</translation>
    </message>
    <message>
        <source>Counterclockwise 180 degrees</source>
        <translation>180 degrés antihoraire</translation>
    </message>
    <message>
        <source>Close Image Rotaion</source>
        <translation>Fermer la rotation de l&apos;image</translation>
    </message>
    <message>
        <source>Fisheye Filter</source>
        <translation>Filtre fisheye</translation>
    </message>
    <message>
        <source>Celling</source>
        <translation>Plafond</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Mur</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::QStreamPanel</name>
    <message>
        <source>Mic Volume</source>
        <translation>Volume du micro</translation>
    </message>
    <message>
        <source>Audio Volume</source>
        <translation>Volume audio</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Event Spot</source>
        <translation>Spot événement</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Disposition</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Disconnect All</source>
        <translation>Tout déconnecter</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Image Rotation</source>
        <translation>Rotation de l&apos;image</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>Zoom numérique</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Format d&apos;image</translation>
    </message>
    <message>
        <source>Open device web page</source>
        <translation>Ouvrir la page web de l&apos;appareil</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>Quitter le plein écran</translation>
    </message>
    <message>
        <source>Close Digital Zoom</source>
        <translation>Fermer le zoom numérique</translation>
    </message>
    <message>
        <source>0 degree</source>
        <translation>0 degré</translation>
    </message>
    <message>
        <source>Clockwise 90 degrees</source>
        <translation>90 degrés horaire</translation>
    </message>
    <message>
        <source>Clockwise 180 degrees</source>
        <translation>180 degrés horaire</translation>
    </message>
    <message>
        <source>Counterclockwise 90 degrees</source>
        <translation>90 degrés antihoraire</translation>
    </message>
    <message>
        <source>Counterclockwise 180 degrees</source>
        <translation>180 degrés antihoraire</translation>
    </message>
    <message>
        <source>Close Image Rotaion</source>
        <translation>Fermer la rotation de l&apos;image</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <comment>tile state</comment>
        <translation>Déconnecté</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::StatusPanel</name>
    <message>
        <source>All Devices</source>
        <translation>Tous les appareils</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <source>CSV Export</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>csv Files (*.csv)</source>
        <translation>Fichiers csv (*.csv)</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::TabBar</name>
    <message>
        <source>Merge</source>
        <translation>Fusionner</translation>
    </message>
    <message>
        <source>Unmerge</source>
        <translation>Séparer</translation>
    </message>
    <message>
        <source>Save Layout</source>
        <translation>Enregistrer la disposition</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::TabWidget</name>
    <message>
        <source>Close Display</source>
        <translation>Fermer l&apos;affichage</translation>
    </message>
    <message>
        <source>Add Live</source>
        <translation>Ajouter Direct</translation>
    </message>
    <message>
        <source>Add Playback</source>
        <translation>Ajouter Lecture</translation>
    </message>
    <message>
        <source>Add Status</source>
        <translation>Ajouter État</translation>
    </message>
    <message>
        <source>Add Log</source>
        <translation>Ajouter Journal</translation>
    </message>
    <message>
        <source>Add Map</source>
        <translation>Ajouter Plan</translation>
    </message>
    <message>
        <source>Add Event</source>
        <translation>Ajouter un événement</translation>
    </message>
    <message>
        <source>Add DEC</source>
        <translation>Ajouter DEC</translation>
    </message>
    <message>
        <source>Add LPR</source>
        <translation>Ajouter LPR</translation>
    </message>
    <message>
        <source>Live %1</source>
        <translation>Direct %1</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Événement</translation>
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
        <translation>Impossible d&apos;ajouter un autre affichage direct</translation>
    </message>
    <message>
        <source>No More Playback Display can be added</source>
        <translation>Impossible d&apos;ajouter un autre affichage de lecture</translation>
    </message>
    <message>
        <source>No More Map Display can be added</source>
        <translation>Impossible d&apos;ajouter un autre affichage de plan</translation>
    </message>
    <message>
        <source>No More Decoder Display can be added</source>
        <translation>Impossible d&apos;ajouter un autre affichage de décodeur</translation>
    </message>
    <message>
        <source>No More Status Display can be added</source>
        <translation>Impossible d&apos;ajouter un autre affichage d&apos;état</translation>
    </message>
    <message>
        <source>No More Log Display can be added</source>
        <translation>Impossible d&apos;ajouter un autre affichage de journal</translation>
    </message>
    <message>
        <source>No More Event Display can be added</source>
        <translation>Impossible d&apos;ajouter un autre affichage d&apos;événements</translation>
    </message>
    <message>
        <source>No More LPR Display can be added</source>
        <translation>Impossible d&apos;ajouter un autre affichage LPR</translation>
    </message>
    <message>
        <source>tab close</source>
        <translation>fermer l&apos;onglet</translation>
    </message>
</context>
<context>
    <name>REZEZIVED2::TitlebarEx</name>
    <message>
        <source>Login</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Verrouiller</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Déconnexion</translation>
    </message>
    <message>
        <source>UnLock</source>
        <translation>Déverrouiller</translation>
    </message>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>Identifiant ou mot de passe incorrect</translation>
    </message>
</context>
<context>
    <name>Ruridure</name>
    <message>
        <source>The skin library %1 cannot be loaded: %2</source>
        <translation>La bibliothèque d&apos;habillage %1 ne peut pas être chargée : %2</translation>
    </message>
    <message>
        <source>Initialization of Data...</source>
        <translation>Initialisation des données...</translation>
    </message>
    <message>
        <source>Initialization of Modules...</source>
        <translation>Initialisation des modules...</translation>
    </message>
    <message>
        <source>Initialization of GUI...</source>
        <translation>Initialisation de l&apos;interface...</translation>
    </message>
    <message>
        <source>Initialization of Internal Process...</source>
        <translation>Initialisation des processus internes...</translation>
    </message>
    <message>
        <source>Are you sure you want to exit the program?</source>
        <translation>Voulez-vous vraiment quitter le programme ?</translation>
    </message>
    <message>
        <source>Do you want unlock?</source>
        <translation>Voulez-vous déverrouiller ?</translation>
    </message>
    <message>
        <source>Please wait.</source>
        <translation>Veuillez patienter.</translation>
    </message>
    <message>
        <source>Networkloss - Device : %1(%2)</source>
        <translation>Perte réseau - Appareil : %1(%2)</translation>
    </message>
    <message>
        <source>Videoloss - Device : %1(%2)</source>
        <translation>Perte vidéo - Appareil : %1(%2)</translation>
    </message>
    <message>
        <source>HDD Error - Device : %1(%2)</source>
        <translation>Erreur disque - Appareil : %1(%2)</translation>
    </message>
    <message>
        <source>Tampering - Device : %1(%2)</source>
        <translation>Sabotage - Appareil : %1(%2)</translation>
    </message>
    <message>
        <source>Flame Detection - Device : %1(%2)</source>
        <translation>Détection de flamme - Appareil : %1(%2)</translation>
    </message>
    <message>
        <source>Failed to create recording file.[%1]</source>
        <translation>Impossible de créer le fichier d&apos;enregistrement.[%1]</translation>
    </message>
    <message>
        <source>Not enough space to record. You need free space of minimum 100Mbytes.[%1]</source>
        <translation>Espace insuffisant pour enregistrer. Il faut au moins 100 Mo d&apos;espace libre.[%1]</translation>
    </message>
    <message>
        <source>Abnormally device is disconnected.[%1]</source>
        <translation>L&apos;appareil s&apos;est déconnecté de façon anormale.[%1]</translation>
    </message>
    <message>
        <source>Emergency record is supported up to 16 channels.</source>
        <translation>L&apos;enregistrement d&apos;urgence est possible sur 16 canaux au plus.</translation>
    </message>
    <message>
        <source>The device is exited due to timeout.</source>
        <translation>L&apos;appareil a été arrêté après un délai dépassé.</translation>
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
        <translation>%1 existe déjà.
Voulez-vous le remplacer ?</translation>
    </message>
</context>
<context>
    <name>SelectDeviceDialog</name>
    <message>
        <source>Device List</source>
        <translation>Liste des appareils</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>SelectTblDelegate</name>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
</context>
<context>
    <name>SystemLog</name>
    <message>
        <source>SYSTEM START</source>
        <translation>DÉMARRAGE SYSTÈME</translation>
    </message>
    <message>
        <source>SYSTEM CLOSE</source>
        <translation>ARRÊT SYSTÈME</translation>
    </message>
    <message>
        <source>SETUP CHANGED</source>
        <translation>CONFIGURATION MODIFIÉE</translation>
    </message>
    <message>
        <source>PREFERENCE CHANGED</source>
        <translation>PRÉFÉRENCES MODIFIÉES</translation>
    </message>
    <message>
        <source>SYSTEM LOGIN</source>
        <translation>CONNEXION SYSTÈME</translation>
    </message>
    <message>
        <source>SYSTEM LOGIN FAILED</source>
        <translation>ÉCHEC DE CONNEXION SYSTÈME</translation>
    </message>
    <message>
        <source>SYSTEM LOGOUT</source>
        <translation>DÉCONNEXION SYSTÈME</translation>
    </message>
    <message>
        <source>SYSTEM LOCK</source>
        <translation>VERROUILLAGE SYSTÈME</translation>
    </message>
    <message>
        <source>SYSTEM UNLOCK</source>
        <translation>DÉVERROUILLAGE SYSTÈME</translation>
    </message>
    <message>
        <source>SYSTEM LOCK FAILED</source>
        <translation>ÉCHEC DU VERROUILLAGE SYSTÈME</translation>
    </message>
</context>
<context>
    <name>TimeLineGraphicsScene</name>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Bookmark #%1</source>
        <translation>Signet n°%1</translation>
    </message>
</context>
<context>
    <name>UI::AddMapDialog</name>
    <message>
        <source>Add Map</source>
        <translation>Ajouter Plan</translation>
    </message>
    <message>
        <source>Map Group :</source>
        <translation>Groupe :</translation>
    </message>
    <message>
        <source>Name :</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Map Image File</source>
        <translation>Fichier image du plan</translation>
    </message>
    <message>
        <source>Image :</source>
        <translation>Image :</translation>
    </message>
    <message>
        <source>Drag &amp; Drop Image</source>
        <translation>Glisser-déposer une image</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Please insert map name</source>
        <translation>Veuillez saisir le nom du plan</translation>
    </message>
    <message>
        <source>Please select map image</source>
        <translation>Veuillez choisir une image de plan</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
</context>
<context>
    <name>UI::AddMapGroupDialog</name>
    <message>
        <source>Add Map Group</source>
        <translation>Ajouter un groupe de plans</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Please insert map-group name</source>
        <translation>Veuillez saisir le nom du groupe de plans</translation>
    </message>
</context>
<context>
    <name>UI::AddMapItemGroupDialog</name>
    <message>
        <source>Add Item Group</source>
        <translation>Ajouter un groupe d&apos;éléments</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>Nom du groupe</translation>
    </message>
    <message>
        <source>Group Color</source>
        <translation>Couleur du groupe</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Please insert group name</source>
        <translation>Veuillez saisir le nom du groupe</translation>
    </message>
</context>
<context>
    <name>UI::DXAULogInDlg</name>
    <message>
        <source>DXAU Login</source>
        <translation>Connexion DXAU</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Identifiant</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Please Insert another user ID or Password.</source>
        <translation>Veuillez saisir un autre identifiant ou mot de passe.</translation>
    </message>
</context>
<context>
    <name>UI::PxDECTreeView</name>
    <message>
        <source>Decoder</source>
        <translation>Décodeur</translation>
    </message>
    <message>
        <source>Channel Reset</source>
        <translation>Réinitialiser le canal</translation>
    </message>
    <message>
        <source>The decoder is still busy with a channel reset.</source>
        <translation>Le décodeur est encore occupé à réinitialiser un canal.</translation>
    </message>
    <message>
        <source>The channel reset failed.</source>
        <translation>La réinitialisation du canal a échoué.</translation>
    </message>
</context>
<context>
    <name>UI::PxDeviceTreeView</name>
    <message>
        <source>Please wait.</source>
        <translation>Veuillez patienter.</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Appareils</translation>
    </message>
    <message>
        <source>Device Connect</source>
        <translation>Connecter l&apos;appareil</translation>
    </message>
    <message>
        <source>Device Disconnect</source>
        <translation>Déconnecter l&apos;appareil</translation>
    </message>
    <message>
        <source>Open device web page</source>
        <translation>Ouvrir la page web de l&apos;appareil</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>QuickView</source>
        <translation>Vue rapide</translation>
    </message>
    <message>
        <source>Rename failed.</source>
        <translation>Échec du renommage.</translation>
    </message>
    <message>
        <source>Rename Device</source>
        <translation>Renommer l&apos;appareil</translation>
    </message>
    <message>
        <source>Rename Success.</source>
        <translation>Renommage réussi.</translation>
    </message>
    <message>
        <source>Rename failed. already has same name</source>
        <translation>Échec du renommage : ce nom existe déjà</translation>
    </message>
    <message>
        <source>The device order could not be saved.</source>
        <translation>L&apos;ordre des appareils n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>Smart Discovery</source>
        <translation>Découverte intelligente</translation>
    </message>
    <message>
        <source>Loading~</source>
        <translation>Chargement~</translation>
    </message>
</context>
<context>
    <name>UI::PxEventListView</name>
    <message>
        <source>Live</source>
        <translation>Direct</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Close Fullscreen</source>
        <translation>Quitter le plein écran</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>APPAREIL</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>ADRESSE</translation>
    </message>
    <message>
        <source>EVENT</source>
        <translation>ÉVÉNEMENT</translation>
    </message>
    <message>
        <source>EVENTOUT</source>
        <translation>ACTION</translation>
    </message>
    <message>
        <source>TARGET</source>
        <translation>CIBLE</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>HEURE</translation>
    </message>
</context>
<context>
    <name>UI::PxFavoriteTreeView</name>
    <message>
        <source>Execution</source>
        <translation>Exécution</translation>
    </message>
    <message>
        <source>Default Execution Setting</source>
        <translation>Exécution par défaut</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Add Layout</source>
        <translation>Ajouter une disposition</translation>
    </message>
    <message>
        <source>Over All</source>
        <translation>Ensemble</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Disposition</translation>
    </message>
    <message>
        <source>Layout Sequence</source>
        <translation>Séquence de dispositions</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Favori</translation>
    </message>
    <message>
        <source>The favorite could not be saved.</source>
        <translation>Le favori n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>The favorite could not be deleted.</source>
        <translation>Le favori n&apos;a pas pu être supprimé.</translation>
    </message>
    <message>
        <source>The favorite order could not be saved.</source>
        <translation>L&apos;ordre des favoris n&apos;a pas pu être enregistré.</translation>
    </message>
</context>
<context>
    <name>UI::PxGroupTreeView</name>
    <message>
        <source>Device Connect</source>
        <translation>Connecter l&apos;appareil</translation>
    </message>
    <message>
        <source>Device Disconnect</source>
        <translation>Déconnecter l&apos;appareil</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <source>Panel MAX.CH Over</source>
        <translation>Nombre maximal de canaux du panneau dépassé</translation>
    </message>
    <message>
        <source>The group could not be saved.</source>
        <translation>Le groupe n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>The groups could not be saved.</source>
        <translation>Les groupes n&apos;ont pas pu être enregistrés.</translation>
    </message>
</context>
<context>
    <name>UI::PxMapTreeView</name>
    <message>
        <source>Add Map Group</source>
        <translation>Ajouter un groupe de plans</translation>
    </message>
    <message>
        <source>Add Map</source>
        <translation>Ajouter Plan</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>The map could not be deleted.</source>
        <translation>Le plan n&apos;a pas pu être supprimé.</translation>
    </message>
    <message>
        <source>The map group could not be stored.</source>
        <translation>Le groupe de plans n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>The map could not be stored.</source>
        <translation>Le plan n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>The maps could not be saved.</source>
        <translation>Les plans n&apos;ont pas pu être enregistrés.</translation>
    </message>
</context>
<context>
    <name>UI::QAddFavoriteDialog</name>
    <message>
        <source>Add Favorite</source>
        <translation>Ajouter un favori</translation>
    </message>
    <message>
        <source>Run as startup default</source>
        <translation>Exécuter au démarrage</translation>
    </message>
</context>
<context>
    <name>UI::QAddLayoutFavoriteDialog</name>
    <message>
        <source>Add Layout</source>
        <translation>Ajouter une disposition</translation>
    </message>
</context>
<context>
    <name>UI::QAddLayoutSequenceChildeFavoriteDialog</name>
    <message>
        <source>Add Layout</source>
        <translation>Ajouter une disposition</translation>
    </message>
    <message>
        <source>Dwell(sec)</source>
        <translation>Durée (s)</translation>
    </message>
</context>
<context>
    <name>UI::QAddLayoutSequenceFavoriteDialog</name>
    <message>
        <source>Add Layout Sequence</source>
        <translation>Ajouter une séquence de dispositions</translation>
    </message>
</context>
<context>
    <name>UI::QDECLoadFileDialog</name>
    <message>
        <source>Load File</source>
        <translation>Charger un fichier</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>Carte SD</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Please select a file.</source>
        <translation>Veuillez choisir un fichier.</translation>
    </message>
</context>
<context>
    <name>UI::QEasyInstallLogin</name>
    <message>
        <source>Smart Discovery</source>
        <translation>Découverte intelligente</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Identifiant</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Invalid Device Address</source>
        <translation>Adresse d&apos;appareil invalide</translation>
    </message>
    <message>
        <source>Invalid User ID or Password</source>
        <translation>Identifiant ou mot de passe incorrect</translation>
    </message>
    <message>
        <source>Device Connect Failed</source>
        <translation>Échec de la connexion à l&apos;appareil</translation>
    </message>
    <message>
        <source>Please Insert your ID or Password.</source>
        <translation>Veuillez saisir votre identifiant ou mot de passe.</translation>
    </message>
</context>
<context>
    <name>UI::QEventDeviceListDialog</name>
    <message>
        <source>Device List</source>
        <translation>Liste des appareils</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>UI::QEventERecordDialog</name>
    <message>
        <source>Emergency Record</source>
        <translation>Enregistrement d&apos;urgence</translation>
    </message>
</context>
<context>
    <name>UI::QEventEventSpotDialog</name>
    <message>
        <source>Event Spot</source>
        <translation>Spot événement</translation>
    </message>
    <message>
        <source>Dwell Time</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenêtre</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Live %1</source>
        <translation>Direct %1</translation>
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
        <translation>Préréglage %1</translation>
    </message>
</context>
<context>
    <name>UI::QEventPopupWindowSettingDialog</name>
    <message>
        <source>Popup Window</source>
        <translation>Fenêtre contextuelle</translation>
    </message>
    <message>
        <source>Dwell Time</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>Écran</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 Monitor(P)</source>
        <translation>Moniteur %1 (P)</translation>
    </message>
    <message>
        <source>%1 Monitor</source>
        <translation>Moniteur %1</translation>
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
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>UI::QEventScheduleTableView</name>
    <message>
        <source>ALL</source>
        <translation>TOUS</translation>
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
        <translation>JEU</translation>
    </message>
    <message>
        <source>FRI</source>
        <translation>VEN</translation>
    </message>
    <message>
        <source>SAT</source>
        <translation>SAM</translation>
    </message>
    <message>
        <source>SUN</source>
        <translation>DIM</translation>
    </message>
</context>
<context>
    <name>UI::QEventSoundDialog</name>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>Select Sound file</source>
        <translation>Choisir un fichier son</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>USER MODE</source>
        <translation>MODE UTILISATEUR</translation>
    </message>
    <message>
        <source>wav files (*.wav);;All files (*)</source>
        <translation>Fichiers wav (*.wav);;Tous les fichiers (*)</translation>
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
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>UI::QEventTriggerDialog</name>
    <message>
        <source>Trigger</source>
        <translation>Déclencheur</translation>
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
        <translation>Déclencheur</translation>
    </message>
</context>
<context>
    <name>UI::QEventVAFieldDialog</name>
    <message>
        <source>VA Field</source>
        <translation>Zone VA</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Toute</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Appear</source>
        <translation>Apparition</translation>
    </message>
    <message>
        <source>Disappear</source>
        <translation>Disparition</translation>
    </message>
</context>
<context>
    <name>UI::QEventVAIntrusionDialog</name>
    <message>
        <source>VA Intrusion</source>
        <translation>Intrusion VA</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Toute</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Appear</source>
        <translation>Apparition</translation>
    </message>
</context>
<context>
    <name>UI::QEventVALineDialog</name>
    <message>
        <source>VA Line</source>
        <translation>Ligne VA</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Toute</translation>
    </message>
    <message>
        <source>Clockwise</source>
        <translation>Sens horaire</translation>
    </message>
    <message>
        <source>CounterClockwise</source>
        <translation>Sens antihoraire</translation>
    </message>
</context>
<context>
    <name>UI::QFavoriteDialogBase</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Please log in to save a favorite.</source>
        <translation>Connectez-vous pour enregistrer un favori.</translation>
    </message>
    <message>
        <source>The same favorite name is already existing. Please use a different name of the favorite.</source>
        <translation>Un favori de ce nom existe déjà. Veuillez choisir un autre nom.</translation>
    </message>
    <message>
        <source>The favorite could not be saved.</source>
        <translation>Le favori n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>insert favorite name</source>
        <translation>Saisissez le nom du favori</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceDevice</name>
    <message>
        <source>Status check</source>
        <translation>Vérification d&apos;état</translation>
    </message>
    <message>
        <source>Multi stream setup</source>
        <translation>Multi-flux</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Direct</translation>
    </message>
    <message>
        <source>Buffering</source>
        <translation>Mise en mémoire tampon</translation>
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
        <translation>Flux auto</translation>
    </message>
    <message>
        <source>1st stream</source>
        <translation>1er flux</translation>
    </message>
    <message>
        <source>2st stream</source>
        <translation>2e flux</translation>
    </message>
    <message>
        <source>Not Used</source>
        <translation>Non utilisé</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Utilisé</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceDialog</name>
    <message>
        <source>Preference</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Emergency Record</source>
        <translation>Enregistrement d&apos;urgence</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Storage Path</source>
        <translation>Dossier de stockage</translation>
    </message>
    <message>
        <source>%1: %2 - %3</source>
        <translation>%1 : %2 - %3</translation>
    </message>
    <message>
        <source>no folder is chosen.</source>
        <translation>aucun dossier n&apos;est choisi.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 n&apos;est pas un dossier.</translation>
    </message>
    <message>
        <source>the folder %1 does not exist.</source>
        <translation>le dossier %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Automatic Restore</source>
        <translation>Restauration automatique</translation>
    </message>
    <message>
        <source>enter minutes from 1 to 60.</source>
        <translation>saisissez un nombre de minutes de 1 à 60.</translation>
    </message>
    <message>
        <source>Event Time (s)</source>
        <translation>Durée d&apos;événement (s)</translation>
    </message>
    <message>
        <source>enter seconds from 1 to 3600.</source>
        <translation>saisissez un nombre de secondes de 1 à 3600.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be created.</source>
        <translation>le dossier %1 ne peut pas être créé.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be written.</source>
        <translation>le dossier %1 n&apos;est pas accessible en écriture.</translation>
    </message>
    <message>
        <source>The preferences could not be saved to %1.</source>
        <translation>Les préférences n&apos;ont pas pu être enregistrées dans %1.</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceDisplay</name>
    <message>
        <source>OSD display</source>
        <translation>Affichage OSD</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>Record status</source>
        <translation>État d&apos;enregistrement</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>Camera name</source>
        <translation>Nom de la caméra</translation>
    </message>
    <message>
        <source>Display Button</source>
        <translation>Boutons d&apos;affichage</translation>
    </message>
    <message>
        <source>Mic</source>
        <translation>Micro</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Event alert</source>
        <translation>Alerte d&apos;événement</translation>
    </message>
    <message>
        <source>Dwell Time</source>
        <translation>Durée</translation>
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
        <translation>Dossier de stockage</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Record stream</source>
        <translation>Flux enregistré</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Flux</translation>
    </message>
    <message>
        <source>Storage Period</source>
        <translation>Conservation</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Période</translation>
    </message>
    <message>
        <source>1st stream</source>
        <translation>1er flux</translation>
    </message>
    <message>
        <source>2st stream</source>
        <translation>2e flux</translation>
    </message>
    <message>
        <source>1 minutes</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <source>3 minutes</source>
        <translation>3 minutes</translation>
    </message>
    <message>
        <source>5 minutes</source>
        <translation>5 minutes</translation>
    </message>
    <message>
        <source>10 minutes</source>
        <translation>10 minutes</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceLog</name>
    <message>
        <source>Log</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Storage Period</source>
        <translation>Conservation</translation>
    </message>
    <message>
        <source>Output Count</source>
        <translation>Nombre de lignes</translation>
    </message>
    <message>
        <source>3 months</source>
        <translation>3 mois</translation>
    </message>
    <message>
        <source>4 months</source>
        <translation>4 mois</translation>
    </message>
    <message>
        <source>5 months</source>
        <translation>5 mois</translation>
    </message>
    <message>
        <source>6 months</source>
        <translation>6 mois</translation>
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
        <translation>Alerte d&apos;événement</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>Event Time (s)</source>
        <translation>Durée d&apos;événement (s)</translation>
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
        <translation>Format date et heure</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Modified language will be applied after restarting the program.</source>
        <translation>La nouvelle langue sera appliquée au redémarrage du programme.</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
</context>
<context>
    <name>UI::QPreferenceUser</name>
    <message>
        <source>Automatic login</source>
        <translation>Connexion automatique</translation>
    </message>
    <message>
        <source>Program starts automatically login</source>
        <translation>Connexion automatique au démarrage</translation>
    </message>
    <message>
        <source>Logout without user confirmation</source>
        <translation>Déconnexion sans confirmation</translation>
    </message>
    <message>
        <source>Automatic Lock &amp; logout</source>
        <translation>Verrouillage et déconnexion auto</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>Sécurité</translation>
    </message>
    <message>
        <source>Automatic Restore</source>
        <translation>Restauration automatique</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Side Panel Position</source>
        <translation>Position du panneau latéral</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Verrouiller</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Déconnexion</translation>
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
        <translation>Niveau 1</translation>
    </message>
    <message>
        <source>Level 2</source>
        <translation>Niveau 2</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>User: Automatic login needs the account of a logged-in user.</source>
        <translation>Utilisateur : la connexion automatique nécessite le compte d&apos;un utilisateur connecté.</translation>
    </message>
</context>
<context>
    <name>UI::QProgramLockLogin</name>
    <message>
        <source>Program Lock</source>
        <translation>Verrouiller le programme</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Please Insert your ID or Password</source>
        <translation>Veuillez saisir votre identifiant ou mot de passe</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Identifiant</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
</context>
<context>
    <name>UI::QProgramLogin</name>
    <message>
        <source>Login</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation>CONNEXION</translation>
    </message>
    <message>
        <source>LOG OUT</source>
        <translation>DÉCONNEXION</translation>
    </message>
    <message>
        <source>Please Insert your ID or Password</source>
        <translation>Veuillez saisir votre identifiant ou mot de passe</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>Identifiant</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
</context>
<context>
    <name>UI::QPxSidePanel</name>
    <message>
        <source>Devices</source>
        <translation>Appareils</translation>
    </message>
    <message>
        <source>Smart Discovery</source>
        <translation>Découverte intelligente</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Favori</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Événement</translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation>Décodeur</translation>
    </message>
</context>
<context>
    <name>UI::QPxSidePanelSearch</name>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
</context>
<context>
    <name>UI::QRenameDialog</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>insert device name</source>
        <translation>Saisissez le nom de l&apos;appareil</translation>
    </message>
</context>
<context>
    <name>UI::QSaveLayoutDialog</name>
    <message>
        <source>Save Layout</source>
        <translation>Enregistrer la disposition</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>avertissement</translation>
    </message>
    <message>
        <source>Please input name</source>
        <translation>Veuillez saisir un nom</translation>
    </message>
    <message>
        <source>The inputed name already exists. Please re-input name</source>
        <translation>Ce nom existe déjà. Veuillez en saisir un autre</translation>
    </message>
</context>
<context>
    <name>UI::QSavePresetDialog</name>
    <message>
        <source>Save Preset</source>
        <translation>Enregistrer le preset</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Go Preset</source>
        <translation>Aller au preset</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Aller</translation>
    </message>
    <message>
        <source>Go Tour</source>
        <translation>Lancer la ronde</translation>
    </message>
</context>
<context>
    <name>UI::QSelecteLayoutDialog</name>
    <message>
        <source>Add Layout</source>
        <translation>Ajouter une disposition</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>UI::QSplashDialog</name>
    <message>
        <source>Initialization...</source>
        <translation>Initialisation...</translation>
    </message>
</context>
<context>
    <name>UI::QTimeJumpDialog</name>
    <message>
        <source>Move Time</source>
        <translation>Aller à l&apos;heure</translation>
    </message>
    <message>
        <source>Day / Time</source>
        <translation>Jour / Heure</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>UI::SetMapItemGroupDialog</name>
    <message>
        <source>Set Item Group</source>
        <translation>Définir le groupe d&apos;éléments</translation>
    </message>
    <message>
        <source>Group Add</source>
        <translation>Ajouter un groupe</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>Nom du groupe</translation>
    </message>
    <message>
        <source>Group Color</source>
        <translation>Couleur du groupe</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Please select group</source>
        <translation>Veuillez choisir un groupe</translation>
    </message>
    <message>
        <source>The item group could not be stored.</source>
        <translation>Le groupe d&apos;éléments n&apos;a pas pu être enregistré.</translation>
    </message>
</context>
<context>
    <name>UI::Titlebar</name>
    <message>
        <source>Close System</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>minimal System</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Max System</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>Normal Size System</source>
        <translation>Taille normale</translation>
    </message>
    <message>
        <source>System Menu</source>
        <translation>Menu système</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Basculer</translation>
    </message>
</context>
<context>
    <name>UserLog</name>
    <message>
        <source>USER LOGIN</source>
        <translation>CONNEXION UTILISATEUR</translation>
    </message>
    <message>
        <source>USER LOGOUT</source>
        <translation>DÉCONNEXION UTILISATEUR</translation>
    </message>
    <message>
        <source>USER LOGIN FAILED</source>
        <translation>ÉCHEC DE CONNEXION UTILISATEUR</translation>
    </message>
    <message>
        <source>SETUP DEVICE CHANGED</source>
        <translation>CONFIGURATION APPAREIL MODIFIÉE</translation>
    </message>
    <message>
        <source>SETUP USER CHANGED</source>
        <translation>CONFIGURATION UTILISATEUR MODIFIÉE</translation>
    </message>
    <message>
        <source>SETUP EVENT CHANGED</source>
        <translation>CONFIGURATION ÉVÉNEMENT MODIFIÉE</translation>
    </message>
    <message>
        <source>SETUP EXPORT SUCCESS</source>
        <translation>EXPORT DE CONFIGURATION RÉUSSI</translation>
    </message>
    <message>
        <source>SETUP EXPORT FAILED</source>
        <translation>ÉCHEC DE L&apos;EXPORT DE CONFIGURATION</translation>
    </message>
    <message>
        <source>SETUP IMPORT SUCCESS</source>
        <translation>IMPORT DE CONFIGURATION RÉUSSI</translation>
    </message>
    <message>
        <source>SETUP IMPORT FAILED</source>
        <translation>ÉCHEC DE L&apos;IMPORT DE CONFIGURATION</translation>
    </message>
    <message>
        <source>PREFERENCE CHANGED</source>
        <translation>PRÉFÉRENCES MODIFIÉES</translation>
    </message>
    <message>
        <source>PREFERENCE SYSTEM CHANGED</source>
        <translation>PRÉFÉRENCES SYSTÈME MODIFIÉES</translation>
    </message>
    <message>
        <source>PREFERENCE DEVICE CHANGED</source>
        <translation>PRÉFÉRENCES APPAREIL MODIFIÉES</translation>
    </message>
    <message>
        <source>PREFERENCE DISPLAY CHANGED</source>
        <translation>PRÉFÉRENCES AFFICHAGE MODIFIÉES</translation>
    </message>
    <message>
        <source>PREFERENCE USER CHANGED</source>
        <translation>PRÉFÉRENCES UTILISATEUR MODIFIÉES</translation>
    </message>
    <message>
        <source>PREFERENCE LOG CHANGED</source>
        <translation>PRÉFÉRENCES JOURNAL MODIFIÉES</translation>
    </message>
    <message>
        <source>PREFERENCE ERECORD CHANGED</source>
        <translation>PRÉFÉRENCES ENREG. D&apos;URGENCE MODIFIÉES</translation>
    </message>
    <message>
        <source>CUSTOM LAYOUT ADD</source>
        <translation>DISPOSITION PERSO AJOUTÉE</translation>
    </message>
    <message>
        <source>CUSTOM LAYOUT DELETE</source>
        <translation>DISPOSITION PERSO SUPPRIMÉE</translation>
    </message>
    <message>
        <source>CUSTOM LAYOUT MODIFY</source>
        <translation>DISPOSITION PERSO MODIFIÉE</translation>
    </message>
    <message>
        <source>LAYOUT CHANGED</source>
        <translation>DISPOSITION CHANGÉE</translation>
    </message>
    <message>
        <source>FAVORITE ADD</source>
        <translation>FAVORI AJOUTÉ</translation>
    </message>
    <message>
        <source>FAVORITE DELETE</source>
        <translation>FAVORI SUPPRIMÉ</translation>
    </message>
    <message>
        <source>FAVORITE MODIFY</source>
        <translation>FAVORI MODIFIÉ</translation>
    </message>
    <message>
        <source>FAVORITE APPLY</source>
        <translation>FAVORI APPLIQUÉ</translation>
    </message>
    <message>
        <source>SMART DISCOVERY START</source>
        <translation>DÉBUT DÉCOUVERTE INTELLIGENTE</translation>
    </message>
    <message>
        <source>SMART DISCOVERY STOP</source>
        <translation>FIN DÉCOUVERTE INTELLIGENTE</translation>
    </message>
</context>
<context>
    <name>VxSetupDlg</name>
    <message>
        <source>Devices</source>
        <translation>Appareils</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Événement</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sauvegarde</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Do you want to save the changed configuration.</source>
        <translation>Voulez-vous enregistrer la configuration modifiée ?</translation>
    </message>
    <message>
        <source>Save Complete</source>
        <translation>Enregistrement terminé</translation>
    </message>
    <message>
        <source>Take back the refused user changes? Every other change stays, to be saved again.</source>
        <translation>Annuler les modifications d&apos;utilisateurs refusées ? Toutes les autres modifications restent, à enregistrer de nouveau.</translation>
    </message>
</context>
<context>
    <name>ZUDPlayBackDeviceRootInfoWidget</name>
    <message>
        <source>REC Information</source>
        <translation>Infos enregistrement</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canaux</translation>
    </message>
</context>
<context>
    <name>ZUDPlayBackFuncWidget</name>
    <message>
        <source>Event Search</source>
        <translation>Recherche d&apos;événements</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Thumbnail</source>
        <translation>Miniature</translation>
    </message>
    <message>
        <source>Bookmark</source>
        <translation>Signet</translation>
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
        <translation>1 j</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
</context>
<context>
    <name>ZUDSearchCalendar</name>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>warning</source>
        <translation>avertissement</translation>
    </message>
    <message>
        <source>Application already running</source>
        <translation>Le programme est déjà en cours d&apos;exécution</translation>
    </message>
    <message>
        <source>Ruridure cannot start</source>
        <translation>Ruridure ne peut pas démarrer</translation>
    </message>
</context>
</TS>
