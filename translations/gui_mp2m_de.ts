<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>BasicPage</name>
    <message>
        <source>&amp;General Options</source>
        <translation>&amp;Allgemeine Optionen</translation>
    </message>
    <message>
        <source>Dela&amp;y Options</source>
        <translation>Verzö&amp;gerungsoptionen</translation>
    </message>
    <message>
        <source>Pac&amp;k Options</source>
        <translation>Pac&amp;k-Optionen</translation>
    </message>
    <message>
        <source>Video &amp;Options</source>
        <translation>Vid&amp;eooptionen</translation>
    </message>
</context>
<context>
    <name>IBasicPage</name>
    <message>
        <source>Basic Page</source>
        <translation>Grundeinstellungsseite</translation>
    </message>
</context>
<context>
    <name>IDelayOptionPage</name>
    <message>
        <source>Delay Options Page</source>
        <translation>Seite für Verzögerungsoptionen</translation>
    </message>
    <message>
        <source>Sec&amp;tor Delay (ms):</source>
        <translation>Sek&amp;torverzögerung (ms):</translation>
    </message>
    <message>
        <source>Vid&amp;eo Delay (ms):</source>
        <translation>Vi&amp;deoverzögerung (ms):</translation>
    </message>
    <message>
        <source>A&amp;udio Delay (ms):</source>
        <translation>A&amp;udioverzögerung (ms):</translation>
    </message>
</context>
<context>
    <name>IGeneralOptionPage</name>
    <message>
        <source>General Option Page</source>
        <translation>Seite für allgemeine Optionen</translation>
    </message>
    <message>
        <source>&amp;VBR muxing</source>
        <translation>VB&amp;R-Muxing</translation>
    </message>
    <message>
        <source>&amp;Align Sequence Headers</source>
        <translation>Se&amp;quenz-Header ausrichten</translation>
    </message>
    <message>
        <source>&amp;Write Program End Code</source>
        <translation>Programmende-Code sc&amp;hreiben</translation>
    </message>
    <message>
        <source>Pa&amp;d VCD Audio</source>
        <translation>VCD-Audio au&amp;ffüllen</translation>
    </message>
    <message>
        <source>Add SV&amp;CD scan offsets</source>
        <translation>SVCD-Scan-&amp;Offsets hinzufügen</translation>
    </message>
</context>
<context>
    <name>IMPEG2MuxerDlg</name>
    <message>
        <source>Orvelle MPEG-1/2 Multiplexer Dialog</source>
        <translation>Orvelle MPEG-1/2-Multiplexer-Dialog</translation>
    </message>
    <message>
        <source>&amp;Preset:</source>
        <translation>&amp;Voreinstellung:</translation>
    </message>
    <message>
        <source>Click this button to load/restore the default settings for selected preset.</source>
        <translation>Klicken Sie auf diese Schaltfläche, um die Standardeinstellungen der gewählten Voreinstellung zu laden bzw. wiederherzustellen.</translation>
    </message>
    <message>
        <source>Alt+L</source>
        <translation>Alt+L</translation>
    </message>
    <message>
        <source>Alt+S</source>
        <translation>Alt+S</translation>
    </message>
    <message>
        <source>Info Window</source>
        <translation>Infofenster</translation>
    </message>
    <message>
        <source>Basic Settings</source>
        <translation>Grundeinstellungen</translation>
    </message>
</context>
<context>
    <name>IPackOptionPage</name>
    <message>
        <source>Pack Options Page</source>
        <translation>Seite für Pack-Optionen</translation>
    </message>
    <message>
        <source>Sector Si&amp;ze (bytes):</source>
        <translation>Sektorgröße (&amp;Bytes):</translation>
    </message>
    <message>
        <source>Packets pe&amp;r pack:</source>
        <translation>&amp;Pakete pro Pack:</translation>
    </message>
    <message>
        <source>&amp;Mux rate (kbps):</source>
        <translation>&amp;Mux-Rate (kbit/s):</translation>
    </message>
    <message>
        <source>E&amp;xtra packets (per sec):</source>
        <translation>&amp;Zusätzliche Pakete (pro Sekunde):</translation>
    </message>
</context>
<context>
    <name>IVideoOptionPage</name>
    <message>
        <source>Video Options Page</source>
        <translation>Seite für Videooptionen</translation>
    </message>
    <message>
        <source>T&amp;imestamps:</source>
        <translation>Ze&amp;itstempel:</translation>
    </message>
</context>
<context>
    <name>MPEG2MuxerDlg</name>
    <message>
        <source>Config Files (%1);;MPEG Files (%2)</source>
        <translation>Konfigurationsdateien (%1);;MPEG-Dateien (%2)</translation>
    </message>
    <message>
        <source>Load Config File...</source>
        <translation>Konfigurationsdatei laden...</translation>
    </message>
    <message>
        <source>Save Config File...</source>
        <translation>Konfigurationsdatei speichern...</translation>
    </message>
    <message>
        <source>Config Files (%1)</source>
        <translation>Konfigurationsdateien (%1)</translation>
    </message>
    <message>
        <source>Orvelle MPEG-1/2 Multiplexer</source>
        <translation>Orvelle MPEG-1/2-Multiplexer</translation>
    </message>
    <message>
        <source>File already exists.
Do you want to overwrite it?</source>
        <translation>Die Datei ist bereits vorhanden.
Möchten Sie sie überschreiben?</translation>
    </message>
    <message>
        <source>The settings could not be saved to
%1</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden unter
%1</translation>
    </message>
    <message>
        <source>No such file or folder.</source>
        <translation>Datei oder Ordner nicht vorhanden.</translation>
    </message>
    <message>
        <source>Not a regular file.</source>
        <translation>Keine reguläre Datei.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Zugriff verweigert.</translation>
    </message>
    <message>
        <source>The file is larger than 64 MiB.</source>
        <translation>Die Datei ist größer als 64 MiB.</translation>
    </message>
    <message>
        <source>Read error.</source>
        <translation>Lesefehler.</translation>
    </message>
    <message>
        <source>Write error (disk full or input/output error).</source>
        <translation>Schreibfehler (Datenträger voll oder Ein-/Ausgabefehler).</translation>
    </message>
    <message>
        <source>Out of memory.</source>
        <translation>Nicht genügend Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>The file could not be read whole.</source>
        <translation>Die Datei konnte nicht vollständig gelesen werden.</translation>
    </message>
    <message>
        <source>The file name must end in .cfg or .ini.</source>
        <translation>Der Dateiname muss auf .cfg oder .ini enden.</translation>
    </message>
    <message>
        <source>Orvelle MPEG-1/2 Multiplexer Dialog</source>
        <translation>Orvelle MPEG-1/2-Multiplexer-Dialog</translation>
    </message>
    <message>
        <source>Basic Settings</source>
        <translation>Grundeinstellungen</translation>
    </message>
    <message>
        <source>AVC HD</source>
        <translation>AVC HD</translation>
    </message>
    <message>
        <source>MPEG-1</source>
        <translation>MPEG-1</translation>
    </message>
    <message>
        <source>MPEG-1 VideoCD</source>
        <translation>MPEG-1 VideoCD</translation>
    </message>
    <message>
        <source>MPEG-1 DVD</source>
        <translation>MPEG-1 DVD</translation>
    </message>
    <message>
        <source>MPEG-1 DVD-VR</source>
        <translation>MPEG-1 DVD-VR</translation>
    </message>
    <message>
        <source>MPEG-2</source>
        <translation>MPEG-2</translation>
    </message>
    <message>
        <source>MPEG-2 SuperVCD</source>
        <translation>MPEG-2 SuperVCD</translation>
    </message>
    <message>
        <source>MPEG-2 DVD</source>
        <translation>MPEG-2 DVD</translation>
    </message>
    <message>
        <source>MPEG-2 DVD-VR</source>
        <translation>MPEG-2 DVD-VR</translation>
    </message>
    <message>
        <source>MPEG-2 DVB</source>
        <translation>MPEG-2 DVB</translation>
    </message>
    <message>
        <source>MPEG-2 MICROMV</source>
        <translation>MPEG-2 MICROMV</translation>
    </message>
    <message>
        <source>MPEG-2 DVHS</source>
        <translation>MPEG-2 DVHS</translation>
    </message>
    <message>
        <source>MPEG-2 ATSC</source>
        <translation>MPEG-2 ATSC</translation>
    </message>
    <message>
        <source>MPEG-2 ATSC high</source>
        <translation>MPEG-2 ATSC hoch</translation>
    </message>
    <message>
        <source>MPEG-2 HDV HD1</source>
        <translation>MPEG-2 HDV HD1</translation>
    </message>
    <message>
        <source>MPEG-2 HDV HD2</source>
        <translation>MPEG-2 HDV HD2</translation>
    </message>
    <message>
        <source>MPEG-2 D10</source>
        <translation>MPEG-2 D10</translation>
    </message>
    <message>
        <source>MPEG-2 CableLabs</source>
        <translation>MPEG-2 CableLabs</translation>
    </message>
    <message>
        <source>MPEG-2 HD DVD</source>
        <translation>MPEG-2 HD DVD</translation>
    </message>
    <message>
        <source>MPEG-2 Blu-ray Disc</source>
        <translation>MPEG-2 Blu-ray Disc</translation>
    </message>
    <message>
        <source>Transport Stream</source>
        <translation>Transport-Stream</translation>
    </message>
    <message>
        <source>Turned OFF</source>
        <translation>Ausgeschaltet</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>kind of message, then the message</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Restore the preset's default settings</source>
        <translation>Standardeinstellungen der Voreinstellung wiederherstellen</translation>
    </message>
    <message>
        <source>Load settings</source>
        <translation>Einstellungen laden</translation>
    </message>
    <message>
        <source>Load settings from a file</source>
        <translation>Einstellungen aus einer Datei laden</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>Save the settings to a file</source>
        <translation>Einstellungen in einer Datei speichern</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Check the settings and keep them</source>
        <translation>Einstellungen prüfen und übernehmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Close without keeping the changes</source>
        <translation>Schließen, ohne die Änderungen zu übernehmen</translation>
    </message>
    <message>
        <source>Warning:</source>
        <translation>Warnung:</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>Fehler:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Hinweis:</translation>
    </message>
    <message>
        <source>Only settings files (%1) and MPEG files (%2) can be loaded.</source>
        <translation>Nur Einstellungsdateien (%1) und MPEG-Dateien (%2) können geladen werden.</translation>
    </message>
    <message>
        <source>The file is not an MPEG stream whose kind could be recognised.</source>
        <translation>Die Datei ist kein MPEG-Stream, dessen Art erkannt werden konnte.</translation>
    </message>
    <message>
        <source>The settings could not be loaded from
%1</source>
        <translation>Die Einstellungen konnten nicht geladen werden aus
%1</translation>
    </message>
</context>
<context>
    <name>ToolBox</name>
    <message>
        <source>Show or hide %1</source>
        <translation>%1 ein- oder ausblenden</translation>
    </message>
</context>
<context>
    <name>VideoOptionPage</name>
    <message>
        <source>All frames</source>
        <translation>Alle Frames</translation>
    </message>
    <message>
        <source>Only I and P</source>
        <translation>Nur I und P</translation>
    </message>
    <message>
        <source>Only I</source>
        <translation>Nur I</translation>
    </message>
</context>
</TS>
