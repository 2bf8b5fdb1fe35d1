<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>ArticleListModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Beschreibung</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Bauform</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>Lagerort</source>
        <translation>Bin location</translation>
    </message>
    <message>
        <source>Bestand</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Bestellung</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Datenblatt</source>
        <translation>Datasheet</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
</context>
<context>
    <name>AutomaticBackup</name>
    <message>
        <source>Sicherung angelegt: %1</source>
        <translation>Backup made: %1</translation>
    </message>
    <message>
        <source>Sicherung fehlgeschlagen: %1</source>
        <translation>Backup failed: %1</translation>
    </message>
</context>
<context>
    <name>CommandRegistry</name>
    <message>
        <source>Befehl „%1“ doppelt angemeldet</source>
        <translation>Command “%1” registered twice</translation>
    </message>
    <message>
        <source>Befehl „%1“ ist nicht angemeldet</source>
        <translation>Command “%1” is not registered</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Frage</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Die Änderungen im Editor verwerfen?</source>
        <translation>Discard the changes in the editor?</translation>
    </message>
</context>
<context>
    <name>GroupTreeView</name>
    <message>
        <source>Gruppen</source>
        <translation>Groups</translation>
    </message>
</context>
<context>
    <name>Guard</name>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>OrderWriting</name>
    <message>
        <source>Ordner für die Bestelldateien wählen</source>
        <translation>Choose the folder for the order files</translation>
    </message>
    <message>
        <source>In „%1“ gibt es schon:
%2
Ersetzen?</source>
        <translation>“%1” already holds:
%2
Replace?</translation>
    </message>
    <message>
        <source>Die Bestellung wurde in „%1“ geschrieben:</source>
        <translation>The order was written to “%1”:</translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>PDF-Dateien (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Druckvorschau</source>
        <translation>Print preview</translation>
    </message>
</context>
<context>
    <name>ResultGrid</name>
    <message>
        <source>Kontextmenü der Liste</source>
        <translation>Context menu of the list</translation>
    </message>
    <message>
        <source>&amp;Etikett drucken…</source>
        <translation>Print &amp;label…</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Artikelliste</source>
        <translation>List of parts</translation>
    </message>
    <message>
        <source>Zeigt die Bestellliste</source>
        <translation>Shows the order list</translation>
    </message>
    <message>
        <source>Artikel unter Minimum</source>
        <translation>Parts below minimum stock</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>Bearb&amp;eiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Bestellung</source>
        <translation>&amp;Order</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Einstellungen</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;CSV</source>
        <translation>&amp;CSV</translation>
    </message>
    <message>
        <source>&amp;Aktualisieren</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Erstellen</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Suchen</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>&amp;Neu</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Löschen</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Werkzeuge</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Kontextmenü des Baums</source>
        <translation>Context menu of the tree</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Willkommen!

Bitte geben Sie im folgenden Fenster die
wichtigsten Grundeinstellungen ein.

Um bestehende Daten einzufügen, kann die
kann die Importfunktion unter &apos;Datei&apos;
verwendet werden.

Viel Spaß mit der Software!</source>
        <translation>Welcome!

Please enter the most important basic
settings in the following window.

To bring in existing data, use the
import function in the &apos;File&apos; menu.

Enjoy the software!</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Ein Import läuft noch. Das Programm kann erst nach seinem Ende geschlossen werden.</source>
        <translation>An import is still running. The program can be closed only once it has finished.</translation>
    </message>
    <message>
        <source>Der Artikel „%1“ wurde an einem anderen Arbeitsplatz geändert.</source>
        <translation>The part “%1” was changed at another workstation.</translation>
    </message>
    <message numerus="yes">
        <source>%n Artikel unter Minimum</source>
        <translation>
            <numerusform>%n part below minimum stock</numerusform>
            <numerusform>%n parts below minimum stock</numerusform>
        </translation>
    </message>
    <message>
        <source>Regalwart %1

Lagerverwaltung für elektronische Bauteile.
Freeware: kostenlos zu nutzen und weiterzugeben.

Erstellt mit Qt und SQLite.</source>
        <translation>Regalwart %1

Stock management for electronic parts.
Freeware: free to use and to pass on.

Made with Qt and SQLite.</translation>
    </message>
    <message>
        <source>Code scannen oder eingeben (Strg+L)</source>
        <translation>Scan or type a code (Ctrl+L)</translation>
    </message>
    <message>
        <source>Gescannter Code „%1“ nicht übernommen: Zuerst das Fenster „%2“ schließen.</source>
        <translation>Scanned code “%1” not taken: close the window “%2” first.</translation>
    </message>
</context>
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
