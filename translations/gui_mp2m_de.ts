<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>BasicPage</name>
    <message>
        <source>General Options</source>
        <translation>Allgemeine Optionen</translation>
    </message>
    <message>
        <source>Delay Options</source>
        <translation>Verzögerungsoptionen</translation>
    </message>
    <message>
        <source>Pack Options</source>
        <translation>Pack-Optionen</translation>
    </message>
    <message>
        <source>Video Options</source>
        <translation>Videooptionen</translation>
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
        <source>Sector Delay (ms):</source>
        <translation>Sektorverzögerung (ms):</translation>
    </message>
    <message>
        <source>Video Delay (ms):</source>
        <translation>Videoverzögerung (ms):</translation>
    </message>
    <message>
        <source>Audio Delay (ms):</source>
        <translation>Audioverzögerung (ms):</translation>
    </message>
</context>
<context>
    <name>IGeneralOptionPage</name>
    <message>
        <source>General Option Page</source>
        <translation>Seite für allgemeine Optionen</translation>
    </message>
    <message>
        <source>VBR muxing</source>
        <translation>VBR-Muxing</translation>
    </message>
    <message>
        <source>Align Sequence Headers</source>
        <translation>Sequenz-Header ausrichten</translation>
    </message>
    <message>
        <source>Write Program End Code</source>
        <translation>Programmende-Code schreiben</translation>
    </message>
    <message>
        <source>Pad VCD Audio</source>
        <translation>VCD-Audio auffüllen</translation>
    </message>
    <message>
        <source>Add SVCD scan offsets</source>
        <translation>SVCD-Scan-Offsets hinzufügen</translation>
    </message>
</context>
<context>
    <name>IMPEG2MuxerDlg</name>
    <message>
        <source>Orvelle MPEG-1/2 Multiplexer Dialog</source>
        <translation>Orvelle MPEG-1/2-Multiplexer-Dialog</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Voreinstellung:</translation>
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
        <source>Sector Size (bytes):</source>
        <translation>Sektorgröße (Bytes):</translation>
    </message>
    <message>
        <source>Packets per pack:</source>
        <translation>Pakete pro Pack:</translation>
    </message>
    <message>
        <source>Mux rate (kbps):</source>
        <translation>Mux-Rate (kbit/s):</translation>
    </message>
    <message>
        <source>Extra packets (per sec):</source>
        <translation>Zusätzliche Pakete (pro Sekunde):</translation>
    </message>
</context>
<context>
    <name>IVideoOptionPage</name>
    <message>
        <source>Video Options Page</source>
        <translation>Seite für Videooptionen</translation>
    </message>
    <message>
        <source>Timestamps:</source>
        <translation>Zeitstempel:</translation>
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
