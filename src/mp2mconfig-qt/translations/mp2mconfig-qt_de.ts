<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>LibraryWords</name>
    <message>
        <source>cannot use %1 as the output: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the output %1 is also an input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the output %1 is the settings file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a settings file (by its name or its first line); nothing was multiplexed. Name a stream file, or give --force to write the stream there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot create %1: the folder %2 does not take new files from you</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not writable by you; it stays as it is and nothing was multiplexed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>max_file_size cuts the stream into numbered files beside %1, which is not a file in a folder of yours; set max_file_size = 0 to write it whole</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot create a private folder in %1 for the stream: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot put the finished piece in place as %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot put the finished stream in place as %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing reads from the FIFO %1; start the program that reads it, then multiplex again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot open %1 for writing: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was replaced by another file while the muxer ran; nothing was written to it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>writing the stream into %1 failed: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>multiplexing is turned off: the streams are meant to stay elementary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVD-VR streams need real-time data (RDI) packs, which neither mplex nor ffmpeg writes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D10 (SMPTE 356M) is carried in MXF or on IMX tape, not in an MPEG system stream; ffmpeg&apos;s mxf_d10 writes MXF, which the stream-info library cannot read back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HD DVD enhanced video objects need HD DVD navigation packs, which neither mplex nor ffmpeg writes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a multiplex type of the preset catalogue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no muxer here makes multiplex type %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not make multiplex type %2; %3 does</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a delay of %1 ms is more than a day; no muxer offsets a stream so far</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mplex writes packs of %1 to %2 bytes, not sector_size %3; ffmpeg (--muxer ffmpeg) writes larger packs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mplex puts 1 to %1 packets in a pack, not packets_per_pack %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>max_file_size = %1: ffmpeg cannot cut a stream into numbered files, it only stops at a size, which would end the stream early; mplex (--muxer mplex) cuts it into numbered files, or set max_file_size = 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>max_file_size = %1: ffmpeg cannot cut a stream into numbered files, it only stops at a size, which would end the stream early; set max_file_size = 0 and cut the stream afterwards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>byte 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the first pack, byte 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the first packs, byte 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the pack at byte %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the first %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video stream %1, first packet at byte %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video PID %1, first packet at byte %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video sub-stream %1 of 0xBD, first packet at byte %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>audio stream %1, first packet at byte %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>audio PID %1, first packet at byte %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>audio sub-stream %1 of 0xBD, first packet at byte %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2x%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 at %2 frames/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, level %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 at %2 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a file that cannot be read (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a stream to check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a program stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a transport stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a program stream of packs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no MPEG system stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISO/IEC 11172-1 (MPEG-1) pack headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG-2 pack headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISO/IEC 13818-1 (MPEG-2) pack headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG-1 pack headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>packs of %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a pack that is not %1 bytes long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a mux rate of %1 bit/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a mux rate of at most %1 bit/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a mux rate of at least %1 bit/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no navigation packs (private stream 2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a navigation pack at the start of each video object unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1-byte packets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1-byte transport packets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1-byte source packets (an arrival time stamp and a transport packet)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no video stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a video stream (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>any coding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no video or audio stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at least one elementary stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pictures of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a frame rate of %1 frames/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>audio sampled at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>error: %1 (%2); %3: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warning: %1 (%2); %3: %4</source>
        <translation type="unfinished"></translation>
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
