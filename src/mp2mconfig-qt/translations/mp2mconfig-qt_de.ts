<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>LibraryWords</name>
    <message>
        <source>cannot use %1 as the output: %2</source>
        <translation>%1 kann nicht als Ausgabe dienen: %2</translation>
    </message>
    <message>
        <source>%1 is a directory</source>
        <translation>%1 ist ein Ordner</translation>
    </message>
    <message>
        <source>the output %1 is also an input</source>
        <translation>die Ausgabe %1 ist zugleich eine Eingabe</translation>
    </message>
    <message>
        <source>the output %1 is the settings file</source>
        <translation>die Ausgabe %1 ist die Einstellungsdatei</translation>
    </message>
    <message>
        <source>%1 is a settings file (by its name or its first line); nothing was multiplexed. Name a stream file, or give --force to write the stream there</source>
        <translation>%1 ist eine Einstellungsdatei (nach Name oder erster Zeile); es wurde nichts multiplext. Nennen Sie eine Stream-Datei, oder geben Sie --force an, um den Stream dorthin zu schreiben</translation>
    </message>
    <message>
        <source>cannot create %1: the folder %2 does not take new files from you</source>
        <translation>%1 kann nicht angelegt werden: der Ordner %2 nimmt von Ihnen keine neuen Dateien an</translation>
    </message>
    <message>
        <source>%1 is not writable by you; it stays as it is and nothing was multiplexed</source>
        <translation>%1 ist für Sie nicht beschreibbar; die Datei bleibt, wie sie ist, und es wurde nichts multiplext</translation>
    </message>
    <message>
        <source>max_file_size cuts the stream into numbered files beside %1, which is not a file in a folder of yours; set max_file_size = 0 to write it whole</source>
        <translation>max_file_size teilt den Stream in nummerierte Dateien neben %1, das keine Datei in einem Ihrer Ordner ist; setzen Sie max_file_size = 0, um ihn am Stück zu schreiben</translation>
    </message>
    <message>
        <source>cannot create a private folder in %1 for the stream: %2</source>
        <translation>in %1 kann kein privater Ordner für den Stream angelegt werden: %2</translation>
    </message>
    <message>
        <source>cannot put the finished piece in place as %1: %2</source>
        <translation>das fertige Teilstück kann nicht als %1 abgelegt werden: %2</translation>
    </message>
    <message>
        <source>cannot put the finished stream in place as %1: %2</source>
        <translation>der fertige Stream kann nicht als %1 abgelegt werden: %2</translation>
    </message>
    <message>
        <source>nothing reads from the FIFO %1; start the program that reads it, then multiplex again</source>
        <translation>niemand liest aus dem FIFO %1; starten Sie das lesende Programm und multiplexen Sie erneut</translation>
    </message>
    <message>
        <source>cannot open %1 for writing: %2</source>
        <translation>%1 kann nicht zum Schreiben geöffnet werden: %2</translation>
    </message>
    <message>
        <source>%1 was replaced by another file while the muxer ran; nothing was written to it</source>
        <translation>%1 wurde während des Multiplexens durch eine andere Datei ersetzt; es wurde nichts hineingeschrieben</translation>
    </message>
    <message>
        <source>writing the stream into %1 failed: %2</source>
        <translation>das Schreiben des Streams in %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>multiplexing is turned off: the streams are meant to stay elementary</source>
        <translation>das Multiplexen ist ausgeschaltet: die Streams sollen elementar bleiben</translation>
    </message>
    <message>
        <source>DVD-VR streams need real-time data (RDI) packs, which neither mplex nor ffmpeg writes</source>
        <translation>DVD-VR-Streams brauchen Echtzeitdaten-Packs (RDI), die weder mplex noch ffmpeg schreibt</translation>
    </message>
    <message>
        <source>D10 (SMPTE 356M) is carried in MXF or on IMX tape, not in an MPEG system stream; ffmpeg&apos;s mxf_d10 writes MXF, which the stream-info library cannot read back</source>
        <translation>D10 (SMPTE 356M) wird in MXF oder auf IMX-Band getragen, nicht in einem MPEG-Systemstream; ffmpegs mxf_d10 schreibt MXF, das die Stream-Info-Bibliothek nicht zurücklesen kann</translation>
    </message>
    <message>
        <source>HD DVD enhanced video objects need HD DVD navigation packs, which neither mplex nor ffmpeg writes</source>
        <translation>HD-DVD-Enhanced-Video-Objects brauchen HD-DVD-Navigations-Packs, die weder mplex noch ffmpeg schreibt</translation>
    </message>
    <message>
        <source>not a multiplex type of the preset catalogue</source>
        <translation>kein Multiplex-Typ des Voreinstellungskatalogs</translation>
    </message>
    <message>
        <source>no muxer here makes multiplex type %1: %2</source>
        <translation>kein Multiplexer hier erzeugt den Multiplex-Typ %1: %2</translation>
    </message>
    <message>
        <source>%1 does not make multiplex type %2; %3 does</source>
        <translation>%1 erzeugt den Multiplex-Typ %2 nicht; %3 schon</translation>
    </message>
    <message>
        <source>a delay of %1 ms is more than a day; no muxer offsets a stream so far</source>
        <translation>eine Verzögerung von %1 ms ist mehr als ein Tag; kein Multiplexer verschiebt einen Stream so weit</translation>
    </message>
    <message>
        <source>mplex writes packs of %1 to %2 bytes, not sector_size %3; ffmpeg (--muxer ffmpeg) writes larger packs</source>
        <translation>mplex schreibt Packs von %1 bis %2 Byte, nicht sector_size %3; ffmpeg (--muxer ffmpeg) schreibt größere Packs</translation>
    </message>
    <message>
        <source>mplex puts 1 to %1 packets in a pack, not packets_per_pack %2</source>
        <translation>mplex legt 1 bis %1 Pakete in ein Pack, nicht packets_per_pack %2</translation>
    </message>
    <message>
        <source>max_file_size = %1: ffmpeg cannot cut a stream into numbered files, it only stops at a size, which would end the stream early; mplex (--muxer mplex) cuts it into numbered files, or set max_file_size = 0</source>
        <translation>max_file_size = %1: ffmpeg kann einen Stream nicht in nummerierte Dateien teilen, es hört nur bei einer Größe auf, was den Stream zu früh enden ließe; mplex (--muxer mplex) teilt ihn in nummerierte Dateien, oder setzen Sie max_file_size = 0</translation>
    </message>
    <message>
        <source>max_file_size = %1: ffmpeg cannot cut a stream into numbered files, it only stops at a size, which would end the stream early; set max_file_size = 0 and cut the stream afterwards</source>
        <translation>max_file_size = %1: ffmpeg kann einen Stream nicht in nummerierte Dateien teilen, es hört nur bei einer Größe auf, was den Stream zu früh enden ließe; setzen Sie max_file_size = 0 und teilen Sie den Stream danach</translation>
    </message>
    <message>
        <source>the file</source>
        <translation>die Datei</translation>
    </message>
    <message>
        <source>byte 0</source>
        <translation>Byte 0</translation>
    </message>
    <message>
        <source>the first pack, byte 0</source>
        <translation>das erste Pack, Byte 0</translation>
    </message>
    <message>
        <source>the first packs, byte 0</source>
        <translation>die ersten Packs, Byte 0</translation>
    </message>
    <message>
        <source>the pack at byte %1</source>
        <translation>das Pack bei Byte %1</translation>
    </message>
    <message>
        <source>the first %1 bytes</source>
        <translation>die ersten %1 Byte</translation>
    </message>
    <message>
        <source>video stream %1, first packet at byte %2</source>
        <translation>Video-Stream %1, erstes Paket bei Byte %2</translation>
    </message>
    <message>
        <source>video PID %1, first packet at byte %2</source>
        <translation>Video-PID %1, erstes Paket bei Byte %2</translation>
    </message>
    <message>
        <source>video sub-stream %1 of 0xBD, first packet at byte %2</source>
        <translation>Video-Unterstream %1 von 0xBD, erstes Paket bei Byte %2</translation>
    </message>
    <message>
        <source>audio stream %1, first packet at byte %2</source>
        <translation>Audio-Stream %1, erstes Paket bei Byte %2</translation>
    </message>
    <message>
        <source>audio PID %1, first packet at byte %2</source>
        <translation>Audio-PID %1, erstes Paket bei Byte %2</translation>
    </message>
    <message>
        <source>audio sub-stream %1 of 0xBD, first packet at byte %2</source>
        <translation>Audio-Unterstream %1 von 0xBD, erstes Paket bei Byte %2</translation>
    </message>
    <message>
        <source>%1 of %2x%3</source>
        <translation>%1 mit %2×%3</translation>
    </message>
    <message>
        <source>%1 at %2 frames/s</source>
        <translation>%1 mit %2 Bildern/s</translation>
    </message>
    <message>
        <source>%1, level %2</source>
        <translation>%1, Level %2</translation>
    </message>
    <message>
        <source>%1 at %2 Hz</source>
        <translation>%1 mit %2 Hz</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 oder %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>a file that cannot be read (%1)</source>
        <translation>eine Datei, die sich nicht lesen lässt (%1)</translation>
    </message>
    <message>
        <source>a stream to check</source>
        <translation>einen Stream zum Prüfen</translation>
    </message>
    <message>
        <source>a program stream</source>
        <translation>ein Programm-Stream</translation>
    </message>
    <message>
        <source>a transport stream</source>
        <translation>ein Transport-Stream</translation>
    </message>
    <message>
        <source>a program stream of packs</source>
        <translation>einen Programm-Stream aus Packs</translation>
    </message>
    <message>
        <source>no MPEG system stream</source>
        <translation>kein MPEG-Systemstream</translation>
    </message>
    <message>
        <source>ISO/IEC 11172-1 (MPEG-1) pack headers</source>
        <translation>Pack-Header nach ISO/IEC 11172-1 (MPEG-1)</translation>
    </message>
    <message>
        <source>MPEG-2 pack headers</source>
        <translation>MPEG-2-Pack-Header</translation>
    </message>
    <message>
        <source>ISO/IEC 13818-1 (MPEG-2) pack headers</source>
        <translation>Pack-Header nach ISO/IEC 13818-1 (MPEG-2)</translation>
    </message>
    <message>
        <source>MPEG-1 pack headers</source>
        <translation>MPEG-1-Pack-Header</translation>
    </message>
    <message>
        <source>packs of %1 bytes</source>
        <translation>Packs von %1 Byte</translation>
    </message>
    <message>
        <source>a pack that is not %1 bytes long</source>
        <translation>ein Pack, das nicht %1 Byte lang ist</translation>
    </message>
    <message>
        <source>a mux rate of %1 bit/s</source>
        <translation>eine Mux-Rate von %1 bit/s</translation>
    </message>
    <message>
        <source>a mux rate of at most %1 bit/s</source>
        <translation>eine Mux-Rate von höchstens %1 bit/s</translation>
    </message>
    <message>
        <source>a mux rate of at least %1 bit/s</source>
        <translation>eine Mux-Rate von mindestens %1 bit/s</translation>
    </message>
    <message>
        <source>no navigation packs (private stream 2)</source>
        <translation>keine Navigations-Packs (Private Stream 2)</translation>
    </message>
    <message>
        <source>a navigation pack at the start of each video object unit</source>
        <translation>ein Navigations-Pack am Anfang jeder Video Object Unit</translation>
    </message>
    <message>
        <source>%1-byte packets</source>
        <translation>Pakete von %1 Byte</translation>
    </message>
    <message>
        <source>%1-byte transport packets</source>
        <translation>Transportpakete von %1 Byte</translation>
    </message>
    <message>
        <source>%1-byte source packets (an arrival time stamp and a transport packet)</source>
        <translation>Quellpakete von %1 Byte (ein Ankunftszeitstempel und ein Transportpaket)</translation>
    </message>
    <message>
        <source>no video stream</source>
        <translation>kein Video-Stream</translation>
    </message>
    <message>
        <source>a video stream (%1)</source>
        <translation>einen Video-Stream (%1)</translation>
    </message>
    <message>
        <source>any coding</source>
        <translation>beliebige Codierung</translation>
    </message>
    <message>
        <source>no video or audio stream</source>
        <translation>kein Video- oder Audio-Stream</translation>
    </message>
    <message>
        <source>at least one elementary stream</source>
        <translation>mindestens einen Elementarstream</translation>
    </message>
    <message>
        <source>pictures of %1</source>
        <translation>Bilder von %1</translation>
    </message>
    <message>
        <source>a frame rate of %1 frames/s</source>
        <translation>eine Bildrate von %1 Bildern/s</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>audio sampled at %1</source>
        <translation>Audio mit einer Abtastrate von %1</translation>
    </message>
    <message>
        <source>error: %1 (%2); %3: %4</source>
        <translation>Fehler: %1 (%2); %3: %4</translation>
    </message>
    <message>
        <source>warning: %1 (%2); %3: %4</source>
        <translation>Warnung: %1 (%2); %3: %4</translation>
    </message>
</context>
<context>
    <name>MuxWindow</name>
    <message>
        <source>automatic rate</source>
        <translation>automatische Rate</translation>
    </message>
    <message>
        <source>%1 Mbit/s</source>
        <translation>%1 Mbit/s</translation>
    </message>
    <message>
        <source>MPEG Multiplexer</source>
        <translation>MPEG-Multiplexer</translation>
    </message>
    <message>
        <source>&amp;Streams (add them, or drop them here):</source>
        <translation>&amp;Ströme (hinzufügen oder hierher ziehen):</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>What it holds</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Fits the format</source>
        <translation>Passt zum Format</translation>
    </message>
    <message>
        <source>Streams</source>
        <translation>Ströme</translation>
    </message>
    <message>
        <source>The elementary video and audio streams to multiplex, with what recognition finds in each</source>
        <translation>Die Video- und Audio-Elementarströme zum Multiplexen, mit dem, was die Erkennung in jedem findet</translation>
    </message>
    <message>
        <source>&amp;Add…</source>
        <translation>&amp;Hinzufügen…</translation>
    </message>
    <message>
        <source>Add elementary video or audio streams</source>
        <translation>Video- oder Audio-Elementarströme hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>S&amp;ettings…</source>
        <translation>E&amp;instellungen…</translation>
    </message>
    <message>
        <source>Edit every setting of the format in the multiplexer dialog</source>
        <translation>Alle Einstellungen des Formats im Multiplexer-Dialog bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>Ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>Take the settings from a settings file, or from an MPEG file to match</source>
        <translation>Einstellungen aus einer Einstellungsdatei übernehmen oder passend zu einer MPEG-Datei</translation>
    </message>
    <message>
        <source>Sa&amp;ve…</source>
        <translation>&amp;Speichern…</translation>
    </message>
    <message>
        <source>Save the settings to a settings file</source>
        <translation>Einstellungen in einer Einstellungsdatei speichern</translation>
    </message>
    <message>
        <source>Settings summary</source>
        <translation>Zusammenfassung der Einstellungen</translation>
    </message>
    <message>
        <source>Output &amp;file:</source>
        <translation>&amp;Ausgabedatei:</translation>
    </message>
    <message>
        <source>Output file</source>
        <translation>Ausgabedatei</translation>
    </message>
    <message>
        <source>where the multiplexed stream is written</source>
        <translation>wohin der gemultiplexte Strom geschrieben wird</translation>
    </message>
    <message>
        <source>&amp;Choose…</source>
        <translation>&amp;Wählen…</translation>
    </message>
    <message>
        <source>Choose the output file</source>
        <translation>Ausgabedatei wählen</translation>
    </message>
    <message>
        <source>&amp;Mux</source>
        <translation>&amp;Multiplexen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stop the muxer; nothing is written</source>
        <translation>Den Multiplexer anhalten; nichts wird geschrieben</translation>
    </message>
    <message>
        <source>Share of the streams multiplexed</source>
        <translation>Anteil der bereits gemultiplexten Ströme</translation>
    </message>
    <message>
        <source>Time left</source>
        <translation>Restzeit</translation>
    </message>
    <message>
        <source>Muxer &amp;messages:</source>
        <translation>&amp;Meldungen des Multiplexers:</translation>
    </message>
    <message>
        <source>Muxer messages</source>
        <translation>Meldungen des Multiplexers</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Open &amp;Folder</source>
        <translation>&amp;Ordner öffnen</translation>
    </message>
    <message>
        <source>Show the folder of the written stream</source>
        <translation>Den Ordner des geschriebenen Stroms zeigen</translation>
    </message>
    <message>
        <source>no muxer here makes this format</source>
        <translation>kein Multiplexer auf diesem System erzeugt dieses Format</translation>
    </message>
    <message>
        <source>with %1</source>
        <translation>mit %1</translation>
    </message>
    <message>
        <source>%1-byte packs</source>
        <translation>Packs zu %1 Byte</translation>
    </message>
    <message>
        <source>delays: video %1 ms, audio %2 ms</source>
        <translation>Verzögerung: Video %1 ms, Audio %2 ms</translation>
    </message>
    <message>
        <source>variable rate</source>
        <translation>variable Rate</translation>
    </message>
    <message>
        <source>from %1</source>
        <translation>aus %1</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>%1 could not be read as settings: not a settings file, or an MPEG file in which no stream is recognised</source>
        <translation>%1 konnte nicht als Einstellungen gelesen werden: keine Einstellungsdatei oder eine MPEG-Datei ohne erkannten Strom</translation>
    </message>
    <message>
        <source>Settings taken from %1</source>
        <translation>Einstellungen aus %1 übernommen</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1</source>
        <translation>Die Einstellungen konnten nicht in %1 gespeichert werden</translation>
    </message>
    <message>
        <source>Settings saved to %1</source>
        <translation>Einstellungen in %1 gespeichert</translation>
    </message>
    <message>
        <source>MPEG streams (*.m1v *.m2v *.mpv *.h264 *.264 *.mp2 *.mpa *.mp3 *.ac3 *.mpg *.ts)</source>
        <translation>MPEG-Ströme (*.m1v *.m2v *.mpv *.h264 *.264 *.mp2 *.mpa *.mp3 *.ac3 *.mpg *.ts)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Add streams</source>
        <translation>Ströme hinzufügen</translation>
    </message>
    <message>
        <source>Settings files (%1)</source>
        <translation>Einstellungsdateien (%1)</translation>
    </message>
    <message>
        <source>MPEG files to match (%1)</source>
        <translation>MPEG-Dateien als Vorbild (%1)</translation>
    </message>
    <message>
        <source>Open settings</source>
        <translation>Einstellungen öffnen</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>Settings files (*.cfg *.ini)</source>
        <translation>Einstellungsdateien (*.cfg *.ini)</translation>
    </message>
    <message>
        <source>%1 streams (*%2)</source>
        <translation>%1-Ströme (*%2)</translation>
    </message>
    <message>
        <source>Add the video and audio streams to multiplex first.</source>
        <translation>Zuerst die Video- und Audioströme zum Multiplexen hinzufügen.</translation>
    </message>
    <message>
        <source>Choose the output file first.</source>
        <translation>Zuerst die Ausgabedatei wählen.</translation>
    </message>
    <message>
        <source>error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>The muxer library refuses these settings (see the messages); nothing was multiplexed. Settings… shows what to change.</source>
        <translation>Die Multiplexer-Bibliothek lehnt diese Einstellungen ab (siehe Meldungen); nichts wurde gemultiplext. Einstellungen… zeigt, was zu ändern ist.</translation>
    </message>
    <message>
        <source>starting…</source>
        <translation>startet…</translation>
    </message>
    <message>
        <source>Multiplexing with %1…</source>
        <translation>Multiplexen mit %1…</translation>
    </message>
    <message>
        <source>stopping…</source>
        <translation>hält an…</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>noch %1</translation>
    </message>
    <message>
        <source>Cancelled: the muxer was stopped and nothing was written.</source>
        <translation>Abgebrochen: der Multiplexer wurde angehalten, nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>%1 is not installed; it comes with the package %2.</source>
        <translation>%1 ist nicht installiert; es gehört zum Paket %2.</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>%1 konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>%1 failed with exit code %2 (see the messages); nothing was written.</source>
        <translation>%1 ist mit Exit-Code %2 gescheitert (siehe Meldungen); nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>%1 ended without writing a stream; nothing was written.</source>
        <translation>%1 endete, ohne einen Strom zu schreiben; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>%1 written. Conformance check passed: a %2 stream (%3).</source>
        <translation>%1 geschrieben. Konformitätsprüfung bestanden: ein %2-Strom (%3).</translation>
    </message>
    <message>
        <source>%1 was not written: the conformance check found
• %2
%3</source>
        <translation>%1 wurde nicht geschrieben: die Konformitätsprüfung fand
• %2
%3</translation>
    </message>
    <message>
        <source>The rejected stream was removed.</source>
        <translation>Der abgelehnte Strom wurde entfernt.</translation>
    </message>
    <message>
        <source>The rejected stream is kept as %1.</source>
        <translation>Der abgelehnte Strom liegt als %1 bereit.</translation>
    </message>
    <message>
        <source>%1 written; the conformance check has no rules for %2.</source>
        <translation>%1 geschrieben; die Konformitätsprüfung hat keine Regeln für %2.</translation>
    </message>
    <message>
        <source>%1 written. Conformance check passed, with warnings:
• %2</source>
        <translation>%1 geschrieben. Konformitätsprüfung bestanden, mit Warnungen:
• %2</translation>
    </message>
    <message>
        <source>%1: %2; nothing was multiplexed.</source>
        <translation>%1: %2; nichts wurde gemultiplext.</translation>
    </message>
    <message>
        <source>Reading files</source>
        <translation>Dateien werden gelesen</translation>
    </message>
    <message>
        <source>Streams and settings are read beside the window, which stays usable</source>
        <translation>Streams und Einstellungen werden neben dem Fenster gelesen, das dabei bedienbar bleibt</translation>
    </message>
    <message>
        <source>recognising…</source>
        <translation>wird erkannt…</translation>
    </message>
    <message>
        <source>Recognising streams: %1 to go…</source>
        <translation>Streams werden erkannt: noch %1…</translation>
    </message>
    <message>
        <source>Reading the settings…</source>
        <translation>Die Einstellungen werden gelesen…</translation>
    </message>
    <message>
        <source>Waits until the streams and settings are read</source>
        <translation>Wartet, bis Streams und Einstellungen gelesen sind</translation>
    </message>
    <message>
        <source>The streams and settings are still being read; multiplex once that is done.</source>
        <translation>Streams und Einstellungen werden noch gelesen; multiplexen Sie, sobald das fertig ist.</translation>
    </message>
    <message>
        <source>Checking the finished stream…</source>
        <translation>Der fertige Strom wird geprüft…</translation>
    </message>
    <message>
        <source>Waits until the finished stream is checked</source>
        <translation>Wartet, bis der fertige Strom geprüft ist</translation>
    </message>
    <message>
        <source>Cancelled: the check was stopped and nothing was written.</source>
        <translation>Abgebrochen: die Prüfung wurde angehalten, nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>Checking %1 against the rules of %2…</source>
        <translation>%1 wird nach den Regeln für %2 geprüft…</translation>
    </message>
</context>
<context>
    <name>StreamWords</name>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 takes %2 video, not %3</source>
        <translation>%1 nimmt %2-Video auf, nicht %3</translation>
    </message>
    <message>
        <source>%1 pictures are %2, not %3×%4</source>
        <translation>%1-Bilder sind %2 groß, nicht %3×%4</translation>
    </message>
    <message>
        <source>%1 takes %2 audio, not %3</source>
        <translation>%1 nimmt %2-Audio auf, nicht %3</translation>
    </message>
    <message>
        <source>%1 audio is sampled at %2 kHz, not %3 kHz</source>
        <translation>%1-Audio hat %2 kHz Abtastrate, nicht %3 kHz</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>nicht lesbar</translation>
    </message>
    <message>
        <source>not recognised as MPEG video, audio or a multiplex</source>
        <translation>nicht als MPEG-Video, -Audio oder Multiplex erkannt</translation>
    </message>
    <message>
        <source>video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>%1 video</source>
        <translation>%1-Video</translation>
    </message>
    <message>
        <source>%1 frames/s</source>
        <translation>%1 Bilder/s</translation>
    </message>
    <message>
        <source>audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>%1 audio</source>
        <translation>%1-Audio</translation>
    </message>
    <message>
        <source>%1 kHz</source>
        <translation>%1 kHz</translation>
    </message>
    <message>
        <source>%1 kbit/s</source>
        <translation>%1 kbit/s</translation>
    </message>
    <message>
        <source>%1 multiplex</source>
        <translation>%1-Multiplex</translation>
    </message>
    <message>
        <source>%1 video %2×%3</source>
        <translation>%1-Video %2×%3</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>die Datei ist nicht lesbar</translation>
    </message>
    <message>
        <source>no muxer takes a stream that is not MPEG video or audio</source>
        <translation>kein Multiplexer nimmt einen Strom auf, der kein MPEG-Video oder -Audio ist</translation>
    </message>
    <message>
        <source>already a multiplex: open it as the settings source instead, or add its elementary streams</source>
        <translation>bereits ein Multiplex: stattdessen als Quelle der Einstellungen öffnen oder seine Elementarströme hinzufügen</translation>
    </message>
    <message>
        <source>multiplex type %1</source>
        <translation>Multiplex-Typ %1</translation>
    </message>
    <message>
        <source>about %1</source>
        <translation>etwa %1</translation>
    </message>
    <message>
        <source>MPEG layer II</source>
        <translation>MPEG Layer II</translation>
    </message>
    <message>
        <source>MPEG layer I or III</source>
        <translation>MPEG Layer I oder III</translation>
    </message>
    <message>
        <source>%1 runs at %2 frames/s, not %3</source>
        <translation>%1 läuft mit %2 Bildern/s, nicht mit %3</translation>
    </message>
    <message>
        <source>an unknown coding</source>
        <translation>eine unbekannte Codierung</translation>
    </message>
    <message>
        <source>raw H.264 with B-frames carries no presentation times a transport stream can take: have the encoder write MP4 or Matroska and add that, or encode without B-frames</source>
        <translation>rohes H.264 mit B-Frames trägt keine Präsentationszeiten, die ein Transportstrom aufnehmen kann: den Encoder MP4 oder Matroska schreiben lassen und das hinzufügen, oder ohne B-Frames codieren</translation>
    </message>
</context>
</TS>
