<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>VideoOptionPage</name>
    <message>
        <source>All frames</source>
        <translation>Alle Bilder</translation>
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
