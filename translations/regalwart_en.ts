<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>TForm2</name>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Lieferanten</source>
        <translation>Suppliers</translation>
    </message>
    <message>
        <source>Lieferant %1</source>
        <translation>Supplier %1</translation>
    </message>
    <message>
        <source>Datenblätter</source>
        <translation>Datasheets</translation>
    </message>
    <message>
        <source>Pfad</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Ordner auswählen</source>
        <translation>Choose folder</translation>
    </message>
    <message>
        <source>Scanner: Ersatztext für Steuerzeichen</source>
        <translation>Scanner: substitute text for control characters</translation>
    </message>
    <message>
        <source>Ersatz für %1</source>
        <translation>Substitute for %1</translation>
    </message>
    <message>
        <source>KiCad-HTTP-Bibliothek</source>
        <translation>KiCad HTTP library</translation>
    </message>
    <message>
        <source>Server an (nur 127.0.0.1)</source>
        <translation>Server on (127.0.0.1 only)</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Token</source>
        <translation>Token</translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch (German)</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Sprache des Systems (sonst Englisch)</source>
        <translation>The system&apos;s language (else English)</translation>
    </message>
    <message>
        <source>Gilt ab dem nächsten Start des Programms.</source>
        <translation>Takes effect the next time the program starts.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Diese Zeichen kann config.ini nicht speichern: %1 (%2). Bitte ersetzen Sie sie.</source>
        <translation>config.ini cannot store these characters: %1 (%2). Please replace them.</translation>
    </message>
</context>
</TS>
