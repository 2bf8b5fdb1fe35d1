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
    <message>
        <source>bestellt</source>
        <translation>On order</translation>
    </message>
    <message>
        <source>Stand</source>
        <translation>Status</translation>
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
    <name>Backup</name>
    <message>
        <source>Die Datei „%1“ kann nicht geöffnet werden: %2</source>
        <translation>The file “%1” cannot be opened: %2</translation>
    </message>
    <message>
        <source>Die Sicherung „%1“ kann nicht angelegt werden: %2</source>
        <translation>The backup “%1” cannot be created: %2</translation>
    </message>
    <message>
        <source>Die Sicherung „%1“ ist fehlgeschlagen: %2</source>
        <translation>The backup “%1” failed: %2</translation>
    </message>
    <message>
        <source>Der Ordner „%1“ für die Sicherungen kann nicht angelegt werden.</source>
        <translation>The folder “%1” for the backups cannot be created.</translation>
    </message>
    <message>
        <source>Die Sicherung „%1“ kann nicht angelegt werden.</source>
        <translation>The backup “%1” cannot be created.</translation>
    </message>
    <message>
        <source>Die alte Sicherung „%1“ kann nicht gelöscht werden.</source>
        <translation>The old backup “%1” cannot be deleted.</translation>
    </message>
</context>
<context>
    <name>BackupCommands</name>
    <message>
        <source>&amp;Sicherung wiederherstellen…</source>
        <translation>Res&amp;tore backup…</translation>
    </message>
</context>
<context>
    <name>BackupRestoreDialog</name>
    <message>
        <source>Sicherung wiederherstellen</source>
        <translation>Restore backup</translation>
    </message>
    <message>
        <source>&amp;Sicherungen (die neueste oben):</source>
        <translation>&amp;Backups (newest first):</translation>
    </message>
    <message>
        <source>Sicherungen</source>
        <translation>Backups</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Artikel</source>
        <translation>Parts</translation>
    </message>
    <message>
        <source>&amp;Wiederherstellen</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>S&amp;chließen</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Die Artikel liegen auf einem PostgreSQL-Server. Für ihn gelten die Sicherungen des Servers; das Programm legt selbst keine an.</source>
        <translation>The parts are kept on a PostgreSQL server. The server’s own backups apply to it; the program makes none itself.</translation>
    </message>
    <message>
        <source>nicht lesbar</source>
        <translation>unreadable</translation>
    </message>
    <message>
        <source>Bitte wählen Sie eine Sicherung.</source>
        <translation>Please choose a backup.</translation>
    </message>
    <message>
        <source>Die Sicherung vom %1 kann nicht gelesen werden.</source>
        <translation>The backup from %1 cannot be read.</translation>
    </message>
    <message numerus="yes">
        <source>Den Stand vom %1 (%n Artikel) wiederherstellen?</source>
        <translation>
            <numerusform>Restore the state from %1 (%n part)?</numerusform>
            <numerusform>Restore the state from %1 (%n parts)?</numerusform>
        </translation>
    </message>
    <message>
        <source>Alle Artikel werden durch die der Sicherung ersetzt. Der jetzige Stand wird vorher selbst gesichert.</source>
        <translation>All parts are replaced by those of the backup. The current state is backed up first.</translation>
    </message>
    <message>
        <source>Frage</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Der Stand vom %1 wurde wiederhergestellt.</source>
        <translation>The state from %1 has been restored.</translation>
    </message>
    <message>
        <source>Der vorige Stand liegt in „%1“.</source>
        <translation>The previous state is in “%1”.</translation>
    </message>
</context>
<context>
    <name>BomCsv</name>
    <message>
        <source>Der Bereich „%1“ umfasst mehr als %2 Referenzen.</source>
        <translation>The range “%1” covers more than %2 references.</translation>
    </message>
    <message>
        <source>„%1“ ist keine Stückliste: keine Spalte für Referenz oder Wert.</source>
        <translation>“%1” is not a parts list: there is no column for reference or value.</translation>
    </message>
    <message>
        <source>„%1“, Zeile %2: </source>
        <translation>“%1”, line %2: </translation>
    </message>
    <message>
        <source>„%1“, Zeile %2: „%3“ ist keine Menge.</source>
        <translation>“%1”, line %2: “%3” is not a quantity.</translation>
    </message>
</context>
<context>
    <name>BulkUpdate</name>
    <message>
        <source>Gruppe 1 darf nicht leer sein: ohne sie erscheinen die Artikel nicht im Baum. Es wurde nichts geändert.</source>
        <translation>Group 1 must not be empty: without it the parts do not appear in the tree. Nothing was changed.</translation>
    </message>
    <message>
        <source>Die Gruppe kann nicht eingefügt werden: mindestens ein Artikel nutzt schon alle sechs Gruppenebenen, seine letzte Gruppe ginge verloren. Es wurde nichts geändert.</source>
        <translation>The group cannot be inserted: at least one part already uses all six group levels, and its last group would be lost. Nothing was changed.</translation>
    </message>
</context>
<context>
    <name>CodeScan</name>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Artikel %1</source>
        <translation>Part %1</translation>
    </message>
    <message>
        <source>Kein Artikel mit der Nummer %1.</source>
        <translation>No part with the number %1.</translation>
    </message>
    <message>
        <source>Kein Artikel am Lagerort %1.</source>
        <translation>No part in bin location %1.</translation>
    </message>
    <message numerus="yes">
        <source>Lagerort %1: %n Artikel</source>
        <translation>
            <numerusform>Bin location %1: %n part</numerusform>
            <numerusform>Bin location %1: %n parts</numerusform>
        </translation>
    </message>
    <message>
        <source>Code %1 nicht gefunden.</source>
        <translation>Code %1 not found.</translation>
    </message>
    <message>
        <source>Mehrere Artikel zu %1</source>
        <translation>Several parts for %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>
Aufruf: regalwart [--ordner ORDNER]</source>
        <translation>
Usage: regalwart [--ordner FOLDER]</translation>
    </message>
    <message>
        <source>Nach --ordner fehlt der Programmordner.</source>
        <translation>The program folder is missing after --ordner.</translation>
    </message>
    <message>
        <source>Unbekannte Angabe „%1“.</source>
        <translation>Unknown argument “%1”.</translation>
    </message>
    <message>
        <source>--ordner ist mehrfach angegeben.</source>
        <translation>--ordner is given more than once.</translation>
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
    <name>CsvImport</name>
    <message>
        <source>Bestand</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Zeile %1, %2</source>
        <translation>Line %1, %2</translation>
    </message>
    <message>
        <source>Zeile %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>%1 Es wurde nichts importiert.</source>
        <translation>%1 Nothing was imported.</translation>
    </message>
    <message>
        <source>%1 Die bereits importierten Zeilen konnten nicht wieder entfernt werden: %2</source>
        <translation>%1 The lines already imported could not be removed again: %2</translation>
    </message>
    <message numerus="yes">
        <source>Diese Datei wurde am %1 schon importiert (%n Artikel). Es wurde nichts importiert.</source>
        <translation>
            <numerusform>This file was already imported on %1 (%n part). Nothing was imported.</numerusform>
            <numerusform>This file was already imported on %1 (%n parts). Nothing was imported.</numerusform>
        </translation>
    </message>
    <message>
        <source>Bitte geben Sie eine Hauptgruppe ein: ohne sie erscheinen die importierten Artikel nicht im Baum. Es wurde nichts importiert.</source>
        <translation>Please enter a main group: without it the imported parts do not appear in the tree. Nothing was imported.</translation>
    </message>
    <message>
        <source>Keiner Spalte ist ein Inhalt zugeordnet. Bitte wählen Sie im Kopf der Vorschau für mindestens eine Spalte aus, was sie enthält. Die letzte Spalte einer Zeile wird nicht übernommen.</source>
        <translation>No column has been assigned any content. Please choose in the header of the preview what at least one column contains. The last column of a line is not imported.</translation>
    </message>
    <message>
        <source>Preis: „%1“ ist kein Betrag; erlaubt sind Beträge ab 0 wie 1,23, 1.234,56 € oder EUR 1.23</source>
        <translation>Price: “%1” is not an amount; amounts from 0 such as 1.23, 1,234.56 € or EUR 1.23 are allowed</translation>
    </message>
</context>
<context>
    <name>CsvLine</name>
    <message>
        <source>Zeile %1: Ein Feld beginnt mit einem Anführungszeichen, das bis zum Ende der Datei nicht geschlossen wird. Bitte ergänzen Sie das schließende &quot; in der Datei und öffnen Sie sie erneut.</source>
        <translation>Line %1: A field begins with a quotation mark that is not closed before the end of the file. Please add the closing &quot; in the file and open it again.</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>Die Datenbank „%1“ enthält keine Tabelle „artikel“.</source>
        <translation>The database “%1” contains no table “artikel”.</translation>
    </message>
    <message>
        <source>In der Tabelle „artikel“ der Datenbank „%1“ fehlen die Spalten: %2</source>
        <translation>The table “artikel” of the database “%1” lacks the columns: %2</translation>
    </message>
    <message>
        <source>Es ist keine Datenbank geöffnet.</source>
        <translation>No database is open.</translation>
    </message>
    <message>
        <source>Das Schema des Programms enthält keine Tabelle „%1“.</source>
        <translation>The program’s schema contains no table “%1”.</translation>
    </message>
</context>
<context>
    <name>DatabaseError</name>
    <message>
        <source> Die Änderungen davor, die noch nicht gespeichert waren, wurden ebenfalls verworfen.</source>
        <translation> The changes before it that had not been saved yet were discarded as well.</translation>
    </message>
</context>
<context>
    <name>Deletion</name>
    <message>
        <source>mit 1 Artikel</source>
        <translation>with 1 part</translation>
    </message>
    <message>
        <source>mit %1 Artikeln</source>
        <translation>with %1 parts</translation>
    </message>
    <message>
        <source>Die ausgewählten Artikel wirklich löschen?</source>
        <translation>Really delete the selected parts?</translation>
    </message>
    <message>
        <source>Den Artikel „%1“ wirklich löschen?</source>
        <translation>Really delete the part “%1”?</translation>
    </message>
    <message>
        <source>Die Gruppe „%1“ %2 wirklich löschen?</source>
        <translation>Really delete the group “%1” %2?</translation>
    </message>
    <message>
        <source>Die %1 ausgewählten Einträge %2 wirklich löschen?</source>
        <translation>Really delete the %1 selected entries %2?</translation>
    </message>
    <message>
        <source>Frage</source>
        <translation>Question</translation>
    </message>
</context>
<context>
    <name>Delivery</name>
    <message>
        <source>Zeile</source>
        <translation>line</translation>
    </message>
    <message>
        <source>Zeilen</source>
        <translation>lines</translation>
    </message>
    <message>
        <source>%1 %2 eingebucht, %3 %4 angelegt, %5 %6 ausgelassen.</source>
        <translation>%1 %2 booked in, %3 %4 created, %5 %6 left out.</translation>
    </message>
    <message numerus="yes">
        <source>Artikel</source>
        <translation>
            <numerusform>part</numerusform>
            <numerusform>parts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeliveryDialog</name>
    <message>
        <source>Lieferung einbuchen</source>
        <translation>Book in delivery</translation>
    </message>
    <message>
        <source>auslassen</source>
        <translation>leave out</translation>
    </message>
    <message>
        <source>neu – auslassen</source>
        <translation>new – leave out</translation>
    </message>
    <message>
        <source>neu – anlegen</source>
        <translation>new – create</translation>
    </message>
    <message>
        <source>– bitte wählen –</source>
        <translation>– please choose –</translation>
    </message>
    <message>
        <source>Spalten zuordnen:</source>
        <translation>Assign columns:</translation>
    </message>
    <message>
        <source>Spalte der Teilenummer</source>
        <translation>Column of the part number</translation>
    </message>
    <message>
        <source>Spalte der Herstellernummer</source>
        <translation>Column of the manufacturer part number</translation>
    </message>
    <message>
        <source>Spalte der Menge</source>
        <translation>Column of the quantity</translation>
    </message>
    <message>
        <source>Zuordnen</source>
        <translation>Assign</translation>
    </message>
    <message>
        <source>Vorschau</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Zeile</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>Teilenummer</source>
        <translation>Part number</translation>
    </message>
    <message>
        <source>Herstellernummer</source>
        <translation>Manufacturer part number</translation>
    </message>
    <message>
        <source>Menge</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Artikel</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>Bestand danach</source>
        <translation>Stock afterwards</translation>
    </message>
    <message>
        <source>Einbuchen</source>
        <translation>Book in</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv *.txt);;Alle Dateien (*)</source>
        <translation>CSV files (*.csv *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Bitte die Spalte der Menge und die der Teilenummer oder der Herstellernummer wählen.</source>
        <translation>Please choose the column of the quantity and that of the part number or of the manufacturer part number.</translation>
    </message>
    <message>
        <source>Datei: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Spalten von %1 erkannt.</source>
        <translation>Columns of %1 recognised.</translation>
    </message>
    <message>
        <source>Artikel für Zeile %1</source>
        <translation>Part for row %1</translation>
    </message>
    <message>
        <source>Keine Zeile zum Einbuchen.</source>
        <translation>No row to book in.</translation>
    </message>
    <message numerus="yes">
        <source>Diese Datei wurde schon am %1 eingebucht (%n Zeilen, %2).
Noch einmal einbuchen?</source>
        <translation>
            <numerusform>This file was already booked in on %1 (%n row, %2).
Book it in again?</numerusform>
            <numerusform>This file was already booked in on %1 (%n rows, %2).
Book it in again?</numerusform>
        </translation>
    </message>
    <message>
        <source>Nichts eingebucht:
</source>
        <translation>Nothing booked in:
</translation>
    </message>
</context>
<context>
    <name>DetailsPanel</name>
    <message>
        <source>Eigenschaften</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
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
        <source>Bauform</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>Bestellnummer 1</source>
        <translation>Order number 1</translation>
    </message>
    <message>
        <source>Bestellnummer 2</source>
        <translation>Order number 2</translation>
    </message>
    <message>
        <source>Bestellnummer 3</source>
        <translation>Order number 3</translation>
    </message>
    <message>
        <source>Gezählt</source>
        <translation>Counted</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Lagerort:</source>
        <translation>Bin location:</translation>
    </message>
    <message>
        <source>Beschreibung:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Bestand:</source>
        <translation>Stock:</translation>
    </message>
    <message>
        <source>Minimum:</source>
        <translation>Minimum:</translation>
    </message>
    <message>
        <source>Bauform:</source>
        <translation>Package:</translation>
    </message>
    <message>
        <source>Gezählt:</source>
        <translation>Counted:</translation>
    </message>
    <message>
        <source>Menge</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>entnehmen</source>
        <translation>take out</translation>
    </message>
    <message>
        <source>hinzufügen</source>
        <translation>add</translation>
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
        <source>Datenblatt</source>
        <translation>Datasheet</translation>
    </message>
    <message>
        <source>Etikett</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>&amp;Etikett drucken…</source>
        <translation>Print &amp;label…</translation>
    </message>
    <message>
        <source>&amp;Lagerort-Etikett drucken…</source>
        <translation>Print &amp;bin location label…</translation>
    </message>
    <message>
        <source>Verlauf</source>
        <translation>History</translation>
    </message>
    <message>
        <source>nie</source>
        <translation>never</translation>
    </message>
    <message>
        <source>Beschreibung</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Vorgang abgebrochen</source>
        <translation>Operation cancelled</translation>
    </message>
    <message>
        <source>Nicht genügend Bauteile vorhanden!</source>
        <translation>Not enough parts in stock!</translation>
    </message>
    <message>
        <source>Der Artikel „%1“ existiert nicht mehr; er wurde an einem anderen Arbeitsplatz gelöscht.</source>
        <translation>The part “%1” no longer exists; it was deleted at another workstation.</translation>
    </message>
    <message>
        <source>Das Datenblatt „%1“ wurde nicht gefunden.</source>
        <translation>The datasheet “%1” was not found.</translation>
    </message>
    <message>
        <source>Das Datenblatt „%1“ konnte nicht geöffnet werden: kein Programm zum Öffnen gefunden.</source>
        <translation>The datasheet “%1” could not be opened: no program found to open it.</translation>
    </message>
    <message>
        <source>bezahlt %1 %2 (%3)</source>
        <translation>paid %1 %2 (%3)</translation>
    </message>
    <message>
        <source>bestellt</source>
        <translation>On order</translation>
    </message>
    <message>
        <source>Preis</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>bestellt:</source>
        <translation>On order:</translation>
    </message>
    <message>
        <source>Preis:</source>
        <translation>Price:</translation>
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
    <name>DistributorCode</name>
    <message>
        <source>Ein Feld mit %1 Zeichen wurde nicht übernommen.</source>
        <translation>A field of %1 characters was not used.</translation>
    </message>
    <message>
        <source>Ein Feld ohne Kennung wurde übersprungen: „%1“.</source>
        <translation>A field without an identifier was skipped: “%1”.</translation>
    </message>
    <message>
        <source>Der Code beginnt mit „[)&gt;“, aber ohne Trennzeichen danach.</source>
        <translation>The code begins with “[)&gt;” but has no separator after it.</translation>
    </message>
    <message>
        <source>Das Code-Format „%1“ wird nicht gelesen.</source>
        <translation>The code format “%1” is not read.</translation>
    </message>
    <message>
        <source>Bestellung %1</source>
        <translation>Order %1</translation>
    </message>
    <message>
        <source>Charge %1</source>
        <translation>Lot %1</translation>
    </message>
</context>
<context>
    <name>EngineErrors</name>
    <message>
        <source>Die Datenbank ist gerade durch ein anderes Programm gesperrt</source>
        <translation>The database is currently locked by another program</translation>
    </message>
    <message>
        <source>Die Datenbank ist schreibgeschützt; die Änderung wurde nicht gespeichert</source>
        <translation>The database is read-only; the change was not saved</translation>
    </message>
    <message>
        <source>Die Datenbank konnte nicht gelesen oder geschrieben werden</source>
        <translation>The database could not be read or written</translation>
    </message>
    <message>
        <source>Die Datenbank ist beschädigt</source>
        <translation>The database is damaged</translation>
    </message>
    <message>
        <source>Der Datenträger ist voll; die Änderung wurde nicht gespeichert</source>
        <translation>The disk is full; the change was not saved</translation>
    </message>
    <message>
        <source>Die Datenbankdatei kann nicht geöffnet werden</source>
        <translation>The database file cannot be opened</translation>
    </message>
    <message>
        <source>Die Datei ist keine SQLite-Datenbank</source>
        <translation>The file is not an SQLite database</translation>
    </message>
    <message>
        <source>Die Datenbank hat die Anweisung abgelehnt</source>
        <translation>The database refused the statement</translation>
    </message>
    <message>
        <source>Die Datenbank ist gerade durch einen anderen Arbeitsplatz gesperrt; die Änderung wurde nicht gespeichert</source>
        <translation>The database is currently locked by another workstation; the change was not saved</translation>
    </message>
    <message>
        <source>Die Änderung wurde nach einem früheren Fehler abgebrochen und nicht gespeichert</source>
        <translation>The change was abandoned after an earlier error and not saved</translation>
    </message>
    <message>
        <source>Die Verbindung zum Datenbankserver ist unterbrochen</source>
        <translation>The connection to the database server is broken</translation>
    </message>
    <message>
        <source>Der Datenbankserver hat die Anmeldung abgelehnt</source>
        <translation>The database server refused the login</translation>
    </message>
    <message>
        <source>Der Datenbankserver erlaubt diese Änderung nicht</source>
        <translation>The database server does not allow this change</translation>
    </message>
    <message>
        <source>Der Datenbankserver hat keinen Platz mehr; die Änderung wurde nicht gespeichert</source>
        <translation>The database server has no space left; the change was not saved</translation>
    </message>
</context>
<context>
    <name>FileOutput</name>
    <message>
        <source>Unter diesem Namen liegt schon ein Ordner oder etwas anderes als eine Datei.</source>
        <translation>A folder or something other than a file already exists under this name.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ kann nicht geschrieben werden: %2</source>
        <translation>The file “%1” cannot be written: %2</translation>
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
    <name>History</name>
    <message>
        <source>(leer)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>wiederhergestellt</source>
        <translation>restored</translation>
    </message>
    <message>
        <source>angelegt</source>
        <translation>created</translation>
    </message>
    <message>
        <source>wieder entfernt</source>
        <translation>removed again</translation>
    </message>
    <message>
        <source>gelöscht</source>
        <translation>deleted</translation>
    </message>
    <message>
        <source>Sicherung „%1“</source>
        <translation>Backup “%1”</translation>
    </message>
    <message numerus="yes">
        <source>%1: %2 Artikel entfernt</source>
        <translation>
            <numerusform>%1: %2 part removed</numerusform>
            <numerusform>%1: %2 parts removed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %2 Artikel (nicht abgeschlossen)</source>
        <translation>
            <numerusform>%1: %2 part (not finished)</numerusform>
            <numerusform>%1: %2 parts (not finished)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %2 Artikel</source>
        <translation>
            <numerusform>%1: %2 part</numerusform>
            <numerusform>%1: %2 parts</numerusform>
        </translation>
    </message>
    <message>
        <source>nichts rückgängig gemacht</source>
        <translation>nothing undone</translation>
    </message>
    <message>
        <source>zu Nr. %1: %2</source>
        <translation>for no. %1: %2</translation>
    </message>
    <message>
        <source>Entnahme</source>
        <translation>Take-out</translation>
    </message>
    <message>
        <source>Zugang</source>
        <translation>Book-in</translation>
    </message>
    <message>
        <source>Angelegt</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>Geändert</source>
        <translation>Changed</translation>
    </message>
    <message>
        <source>Sammeländerung</source>
        <translation>Bulk change</translation>
    </message>
    <message>
        <source>Ebene eingefügt</source>
        <translation>Level inserted</translation>
    </message>
    <message>
        <source>Gelöscht</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>Importiert</source>
        <translation>Imported</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Bau</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>Wareneingang</source>
        <translation>Goods-in</translation>
    </message>
    <message>
        <source>Inventur</source>
        <translation>Stocktake</translation>
    </message>
    <message>
        <source>Wiederherstellung</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>KiCad-Zuordnung</source>
        <translation>KiCad assignment</translation>
    </message>
    <message>
        <source>Gruppe 1</source>
        <translation>Group 1</translation>
    </message>
    <message>
        <source>Gruppe 2</source>
        <translation>Group 2</translation>
    </message>
    <message>
        <source>Gruppe 3</source>
        <translation>Group 3</translation>
    </message>
    <message>
        <source>Gruppe 4</source>
        <translation>Group 4</translation>
    </message>
    <message>
        <source>Gruppe 5</source>
        <translation>Group 5</translation>
    </message>
    <message>
        <source>Gruppe 6</source>
        <translation>Group 6</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Beschreibung</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Lagerort</source>
        <translation>Bin location</translation>
    </message>
    <message>
        <source>Bauform</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>Bestellnummer 1</source>
        <translation>Order number 1</translation>
    </message>
    <message>
        <source>Bestellnummer 2</source>
        <translation>Order number 2</translation>
    </message>
    <message>
        <source>Bestellnummer 3</source>
        <translation>Order number 3</translation>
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
        <source>Datenblatt</source>
        <translation>Datasheet</translation>
    </message>
    <message>
        <source>Gruppe 7</source>
        <translation>Group 7</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>KiCad-Symbol</source>
        <translation>KiCad symbol</translation>
    </message>
    <message>
        <source>Footprints</source>
        <translation>Footprints</translation>
    </message>
    <message>
        <source>%1 bestellt</source>
        <translation>%1 ordered</translation>
    </message>
    <message>
        <source>%1 storniert</source>
        <translation>%1 cancelled</translation>
    </message>
    <message>
        <source>Bestellung</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Bestellung storniert</source>
        <translation>Order cancelled</translation>
    </message>
    <message>
        <source>Preise</source>
        <translation>Prices</translation>
    </message>
    <message>
        <source>Preise %1</source>
        <translation>Prices %1</translation>
    </message>
</context>
<context>
    <name>HistoryCommands</name>
    <message>
        <source>&amp;Verlauf</source>
        <translation>&amp;History</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Erledigt – %1</source>
        <translation>Done – %1</translation>
    </message>
</context>
<context>
    <name>HistoryModel</name>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Arbeitsplatz</source>
        <translation>Workstation</translation>
    </message>
    <message>
        <source>Art</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Artikel</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>Änderung</source>
        <translation>Change</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>Verlauf</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Artikelname enthält</source>
        <translation>Part name contains</translation>
    </message>
    <message>
        <source>Teil des Namens</source>
        <translation>Part of the name</translation>
    </message>
    <message>
        <source>Art</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Alle Arten</source>
        <translation>All kinds</translation>
    </message>
    <message>
        <source>&amp;Zeitraum von</source>
        <translation>&amp;Period from</translation>
    </message>
    <message>
        <source>Zeitraum von</source>
        <translation>Period from</translation>
    </message>
    <message>
        <source>Zeitraum bis</source>
        <translation>Period to</translation>
    </message>
    <message>
        <source>&amp;Nur dieser Artikel</source>
        <translation>&amp;Only this part</translation>
    </message>
    <message>
        <source>&amp;Filtern</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>&amp;Artikel:</source>
        <translation>P&amp;art:</translation>
    </message>
    <message>
        <source>A&amp;rt:</source>
        <translation>&amp;Kind:</translation>
    </message>
    <message>
        <source>bis</source>
        <translation>to</translation>
    </message>
    <message>
        <source>&amp;Exportieren …</source>
        <translation>&amp;Export…</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>&amp;Nur „%1“</source>
        <translation>&amp;Only “%1”</translation>
    </message>
    <message numerus="yes">
        <source>%Ln Einträge</source>
        <translation>
            <numerusform>%Ln entry</numerusform>
            <numerusform>%Ln entries</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 – ohne Verlauf: Änderungen werden nicht aufgezeichnet</source>
        <translation>%1 – no history: changes are not recorded</translation>
    </message>
    <message>
        <source>Verlauf exportieren</source>
        <translation>Export history</translation>
    </message>
    <message numerus="yes">
        <source>%Ln Einträge wurden nach „%1“ exportiert.</source>
        <translation>
            <numerusform>%Ln entry was exported to “%1”.</numerusform>
            <numerusform>%Ln entries were exported to “%1”.</numerusform>
        </translation>
    </message>
    <message>
        <source>Der Artikel „%1“ existiert nicht mehr.</source>
        <translation>The part “%1” no longer exists.</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Die Datei „%1“ kann nicht geschrieben werden.</source>
        <translation>The file “%1” cannot be written.</translation>
    </message>
</context>
<context>
    <name>IntegerText</name>
    <message>
        <source>%1: „%2“ ist nicht erlaubt; erlaubt sind ganze Zahlen ab %3.</source>
        <translation>%1: “%2” is not allowed; whole numbers from %3 up are allowed.</translation>
    </message>
    <message>
        <source>erlaubt sind ganze Zahlen von %1 bis %2.</source>
        <translation>whole numbers from %1 to %2 are allowed.</translation>
    </message>
    <message>
        <source>%1: bitte eine Anzahl eingeben; %2</source>
        <translation>%1: please enter a number; %2</translation>
    </message>
    <message>
        <source>%1: „%2“ ist keine Anzahl; %3</source>
        <translation>%1: “%2” is not a number; %3</translation>
    </message>
    <message>
        <source>%1: „%2“ ist nicht erlaubt; %3</source>
        <translation>%1: “%2” is not allowed; %3</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>Ohne Verlauf: die Tabelle „journal“ konnte nicht angelegt werden (%1). Änderungen werden nicht aufgezeichnet und können nicht rückgängig gemacht werden.</source>
        <translation>No history: the table “journal” could not be created (%1). Changes are not recorded and cannot be undone.</translation>
    </message>
    <message>
        <source>Diese Änderung wurde bereits rückgängig gemacht.</source>
        <translation>This change has already been undone.</translation>
    </message>
    <message>
        <source>Danach wurde am %1 um %2 die Sicherung „%3“ wiederhergestellt. Was vorher geändert wurde, kann nicht mehr rückgängig gemacht werden.</source>
        <translation>After that, the backup “%3” was restored on %1 at %2. What was changed before can no longer be undone.</translation>
    </message>
</context>
<context>
    <name>KicadDatabaseLibrary</name>
    <message>
        <source>kann nicht geöffnet werden</source>
        <translation>cannot be opened</translation>
    </message>
    <message>
        <source>die Datei fehlt</source>
        <translation>the file is missing</translation>
    </message>
</context>
<context>
    <name>KicadLibraryCommands</name>
    <message>
        <source>&amp;KiCad-Bibliothek einrichten…</source>
        <translation>Set up &amp;KiCad library…</translation>
    </message>
    <message>
        <source>&amp;KiCad-Vorgaben der Gruppe…</source>
        <translation>&amp;KiCad defaults of the group…</translation>
    </message>
    <message>
        <source>KiCad-HTTP-Bibliothek: Port %1 ist belegt.</source>
        <translation>KiCad HTTP library: port %1 is in use.</translation>
    </message>
    <message>
        <source>KiCad-Vorgaben der Gruppe</source>
        <translation>KiCad defaults of the group</translation>
    </message>
    <message>
        <source>Bitte zuerst eine Gruppe im Baum auswählen.</source>
        <translation>Please select a group in the tree first.</translation>
    </message>
    <message>
        <source>KiCad-Symbol für die Artikel von „%1“ (Bibliothek:Symbol, leer: keines):</source>
        <translation>KiCad symbol for the parts of “%1” (library:symbol, empty: none):</translation>
    </message>
    <message>
        <source>Footprints für die Artikel von „%1“ (durch „;“ getrennt, der erste gilt):</source>
        <translation>Footprints for the parts of “%1” (separated by “;”, the first one applies):</translation>
    </message>
    <message>
        <source>Ordner für die KiCad-Bibliothek wählen</source>
        <translation>Choose the folder for the KiCad library</translation>
    </message>
    <message numerus="yes">
        <source>%Ln Artikel</source>
        <extracomment>Counts the parts written to the KiCad library.</extracomment>
        <translation>
            <numerusform>%Ln part</numerusform>
            <numerusform>%Ln parts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln Bibliotheken</source>
        <extracomment>Counts the libraries (categories) of the KiCad library.</extracomment>
        <translation>
            <numerusform>%Ln library</numerusform>
            <numerusform>%Ln libraries</numerusform>
        </translation>
    </message>
    <message>
        <source>Die KiCad-Bibliothek wurde in „%1“ eingerichtet: %2 in %3 (%4).</source>
        <translation>The KiCad library has been set up in “%1”: %2 in %3 (%4).</translation>
    </message>
    <message numerus="yes">
        <source>%Ln Artikel ohne KiCad-Symbol wurden ausgelassen.</source>
        <translation>
            <numerusform>%Ln part without a KiCad symbol was left out.</numerusform>
            <numerusform>%Ln parts without a KiCad symbol were left out.</numerusform>
        </translation>
    </message>
    <message>
        <source>In KiCad: Einstellungen → Symbolbibliotheken verwalten → Datei „%1“ hinzufügen.</source>
        <translation>In KiCad: Preferences → Manage Symbol Libraries → add the file “%1”.</translation>
    </message>
    <message>
        <source>KiCad-Bibliothek</source>
        <translation>KiCad library</translation>
    </message>
    <message>
        <source>KiCad-Bibliothek nicht aktualisiert: %1</source>
        <translation>KiCad library not updated: %1</translation>
    </message>
</context>
<context>
    <name>KicadParts</name>
    <message>
        <source>Die Datenbank hat keine Tabellen für KiCad; sie konnten nicht angelegt werden.</source>
        <translation>The database has no tables for KiCad; they could not be created.</translation>
    </message>
    <message>
        <source>Der Artikel existiert nicht mehr; er wurde inzwischen gelöscht.</source>
        <translation>The part no longer exists; it has been deleted in the meantime.</translation>
    </message>
</context>
<context>
    <name>KicadSchematic</name>
    <message>
        <source>„%1“ gibt es nicht.</source>
        <translation>“%1” does not exist.</translation>
    </message>
    <message>
        <source>Die Blattdatei „%1“, eingebunden in „%2“, fehlt.</source>
        <translation>The sheet file “%1”, included in “%2”, is missing.</translation>
    </message>
    <message>
        <source>„%1“ ist kein KiCad-Schaltplan (kicad_sch).</source>
        <translation>“%1” is not a KiCad schematic (kicad_sch).</translation>
    </message>
    <message>
        <source>„%1“ setzt mehr als %2 Blätter ein.</source>
        <translation>“%1” places more than %2 sheets.</translation>
    </message>
    <message>
        <source>„%1“, Zeile %2: das Blatt nennt keine Blattdatei.</source>
        <translation>“%1”, line %2: the sheet names no sheet file.</translation>
    </message>
    <message>
        <source>Das Blatt „%1“ enthält sich selbst (über „%2“).</source>
        <translation>The sheet “%1” contains itself (through “%2”).</translation>
    </message>
</context>
<context>
    <name>LabelCommands</name>
    <message>
        <source>Etikett drucken</source>
        <translation>Print label</translation>
    </message>
    <message>
        <source>Es ist kein Artikel ausgewählt.</source>
        <translation>No part is selected.</translation>
    </message>
    <message>
        <source>Lagerort-Etikett drucken</source>
        <translation>Print bin location label</translation>
    </message>
    <message>
        <source>Der Artikel hat keinen Lagerort.</source>
        <translation>The part has no bin location.</translation>
    </message>
    <message>
        <source>&amp;Etikett drucken…</source>
        <translation>Print &amp;label…</translation>
    </message>
</context>
<context>
    <name>LabelDialog</name>
    <message>
        <source>Etiketten drucken</source>
        <translation>Print labels</translation>
    </message>
    <message>
        <source>QR-Code</source>
        <translation>QR code</translation>
    </message>
    <message>
        <source>Vorschau der ersten Seite</source>
        <translation>Preview of the first page</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>&amp;Code:</source>
        <translation>&amp;Code:</translation>
    </message>
    <message>
        <source>&amp;Erstes freies Etikett:</source>
        <translation>First free &amp;label:</translation>
    </message>
    <message>
        <source>&amp;Drucken…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>&amp;Vorschau…</source>
        <translation>Pre&amp;view…</translation>
    </message>
    <message>
        <source>Als &amp;PDF speichern…</source>
        <translation>&amp;Save as PDF…</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>1 Etikett</source>
        <translation>1 label</translation>
    </message>
    <message>
        <source>%1 Etiketten</source>
        <translation>%1 labels</translation>
    </message>
    <message>
        <source>1 Seite</source>
        <translation>1 page</translation>
    </message>
    <message>
        <source>%1 Seiten</source>
        <translation>%1 pages</translation>
    </message>
    <message>
        <source>%1 auf %2</source>
        <extracomment>The first part counts the labels, the second the pages.</extracomment>
        <translation>%1 on %2</translation>
    </message>
    <message>
        <source>Etiketten als PDF speichern</source>
        <translation>Save labels as PDF</translation>
    </message>
</context>
<context>
    <name>LabelFormat</name>
    <message>
        <source>Rolle 62 mm endlos (62 × 29 mm)</source>
        <translation>Roll 62 mm continuous (62 × 29 mm)</translation>
    </message>
    <message>
        <source>Rolle 29 × 90 mm</source>
        <translation>Roll 29 × 90 mm</translation>
    </message>
    <message>
        <source>Rolle 17 × 54 mm</source>
        <translation>Roll 17 × 54 mm</translation>
    </message>
    <message>
        <source>Rolle 57 × 32 mm</source>
        <translation>Roll 57 × 32 mm</translation>
    </message>
    <message>
        <source>A4-Bogen, 3 × 8 Etiketten 70 × 37 mm</source>
        <translation>A4 sheet, 3 × 8 labels 70 × 37 mm</translation>
    </message>
    <message>
        <source>A4-Bogen, 4 × 10 Etiketten 48,5 × 25,4 mm</source>
        <translation>A4 sheet, 4 × 10 labels 48.5 × 25.4 mm</translation>
    </message>
    <message>
        <source>A4-Bogen, 4 × 12 Etiketten 45,7 × 21,2 mm</source>
        <translation>A4 sheet, 4 × 12 labels 45.7 × 21.2 mm</translation>
    </message>
</context>
<context>
    <name>OpenOrders</name>
    <message>
        <source>Offene Bestellungen werden nicht erfasst: die Datenbank lässt keine Tabelle dafür anlegen (schreibgeschützt).</source>
        <translation>Open orders are not recorded: the database does not allow a table for them to be created (read-only).</translation>
    </message>
    <message>
        <source>Diese Bestellung ist nicht mehr offen: sie wurde inzwischen geliefert oder storniert.</source>
        <translation>This order is no longer open: it has been delivered or cancelled in the meantime.</translation>
    </message>
    <message>
        <source>%1: %2 bestellt am %3 bei %4 (%5, %6)</source>
        <translation>%1: %2 ordered on %3 from %4 (%5, %6)</translation>
    </message>
    <message>
        <source>Offene Bestellungen werden nicht erfasst: die Datenbank ist schreibgeschützt.</source>
        <translation>Open orders are not recorded: the database is read-only.</translation>
    </message>
</context>
<context>
    <name>OrderCommands</name>
    <message>
        <source>Bestell&amp;liste anzeigen</source>
        <translation>Show order &amp;list</translation>
    </message>
    <message>
        <source>Bestellung &amp;exportieren…</source>
        <translation>&amp;Export order…</translation>
    </message>
    <message>
        <source>Bestellung &amp;drucken…</source>
        <translation>&amp;Print order…</translation>
    </message>
    <message>
        <source>Bestellung</source>
        <translation>Order</translation>
    </message>
</context>
<context>
    <name>OrderExport</name>
    <message>
        <source>Summe: %1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source> (ohne Preis: %1)</source>
        <translation> (without a price: %1)</translation>
    </message>
</context>
<context>
    <name>OrderFile</name>
    <message>
        <source>1 Zeile ohne Bestellnummer oder Menge wurde übersprungen.</source>
        <translation>1 line without order number or quantity was skipped.</translation>
    </message>
    <message>
        <source>%1 Zeilen ohne Bestellnummer oder Menge wurden übersprungen.</source>
        <translation>%1 lines without order number or quantity were skipped.</translation>
    </message>
    <message>
        <source>keine Bestellnummer</source>
        <translation>no order number</translation>
    </message>
    <message>
        <source>keine Menge</source>
        <translation>no quantity</translation>
    </message>
    <message>
        <source>Die Datei enthält keine Bestellzeilen.</source>
        <translation>The file contains no order lines.</translation>
    </message>
    <message>
        <source>Bitte die Spalte „Menge“ und eine der Spalten „Bestellnummer“ oder „Herstellernummer“ zuordnen.</source>
        <translation>Please assign the column “Quantity” and one of the columns “Order number” or “Manufacturer part number”.</translation>
    </message>
    <message>
        <source>Die Spalten der Datei „%1“ sind nicht bekannt. Bitte die Spalten für Bestellnummer, Herstellernummer und Menge zuordnen.</source>
        <translation>The columns of the file “%1” are not known. Please assign the columns for order number, manufacturer part number and quantity.</translation>
    </message>
</context>
<context>
    <name>OrderList</name>
    <message>
        <source>durch Bestellung gedeckt</source>
        <translation>covered by an order</translation>
    </message>
    <message>
        <source>Preis %1</source>
        <translation>Price %1</translation>
    </message>
</context>
<context>
    <name>OrderOutput</name>
    <message>
        <source>Kein Artikel liegt unter seinem Minimum: es gibt nichts zu bestellen.</source>
        <translation>No part is below its minimum: there is nothing to order.</translation>
    </message>
    <message>
        <source>Bestellung bei %1</source>
        <translation>Order from %1</translation>
    </message>
    <message>
        <source>Bestellnummer</source>
        <translation>Order number</translation>
    </message>
    <message>
        <source>Menge</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Ohne Bestellnummer</source>
        <translation>Without order number</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Lagerort</source>
        <translation>Bin location</translation>
    </message>
    <message>
        <source>Bestellung exportieren</source>
        <translation>Export order</translation>
    </message>
    <message>
        <source>Bestellung drucken</source>
        <translation>Print order</translation>
    </message>
    <message>
        <source>Was unter seinem Minimum liegt, ist schon bestellt; es gibt nichts zu bestellen:</source>
        <translation>Everything below its minimum is already on order; there is nothing to order:</translation>
    </message>
    <message>
        <source>Bestellung stornieren</source>
        <translation>Cancel order</translation>
    </message>
    <message>
        <source>Für die gewählten Artikel ist nichts bestellt.</source>
        <translation>Nothing is on order for the selected parts.</translation>
    </message>
    <message>
        <source>Diese Bestellung stornieren?
%1</source>
        <translation>Cancel this order?
%1</translation>
    </message>
    <message>
        <source>Stückpreis</source>
        <translation>Unit price</translation>
    </message>
    <message>
        <source>Betrag</source>
        <translation>Amount</translation>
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
    <message>
        <source>… und %1 weitere</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>Schon bestellt ist:</source>
        <translation>Already on order:</translation>
    </message>
    <message>
        <source>

Trotzdem noch einmal bestellen?</source>
        <translation>

Order again anyway?</translation>
    </message>
    <message>
        <source>Als bestellt vermerkt: %1 Zeilen.</source>
        <translation>Lines recorded as on order: %1.</translation>
    </message>
</context>
<context>
    <name>PartsList</name>
    <message numerus="yes">
        <source>%n Versorgungssymbol(e)</source>
        <translation>
            <numerusform>%n power symbol</numerusform>
            <numerusform>%n power symbols</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Bauteil(e) nicht in der Stückliste oder nicht bestückt (DNP)</source>
        <translation>
            <numerusform>%n component not in the parts list or not fitted (DNP)</numerusform>
            <numerusform>%n components not in the parts list or not fitted (DNP)</numerusform>
        </translation>
    </message>
    <message>
        <source>Ausgelassen: %1.</source>
        <translation>Left out: %1.</translation>
    </message>
    <message>
        <source>„%1“ ist mit %2 Bytes zu groß für eine Stückliste.</source>
        <translation>“%1” is too large for a parts list at %2 bytes.</translation>
    </message>
    <message>
        <source>„%1“ ist keine Stückliste: die Datei enthält NUL-Zeichen.</source>
        <translation>“%1” is not a parts list: the file contains NUL characters.</translation>
    </message>
    <message>
        <source>„%1“ ist leer.</source>
        <translation>“%1” is empty.</translation>
    </message>
    <message>
        <source>„%1“ ist weder ein KiCad-Schaltplan noch eine Stückliste im CSV-Format mit den Spalten Referenz oder Wert.</source>
        <translation>“%1” is neither a KiCad schematic nor a parts list in CSV format with the columns reference or value.</translation>
    </message>
</context>
<context>
    <name>PostgresqlEngine</name>
    <message>
        <source>Der Text enthält ein Nullzeichen (U+0000), das der Datenbankserver nicht speichern kann; die Änderung wurde nicht gespeichert.</source>
        <translation>The text contains a null character (U+0000) that the database server cannot store; the change was not saved.</translation>
    </message>
    <message>
        <source>Die Verbindungsangabe des Datenbankservers (config.ini, Abschnitt [datenbank], Schlüssel server) enthält ein Passwort. Das Programm verwendet sie so nicht: bitte entfernen Sie das Passwort dort und tragen Sie es in die Datei ~/.pgpass ein (siehe README).</source>
        <translation>The connection setting of the database server (config.ini, section [datenbank], key server) contains a password. The program does not use it like that: please remove the password there and enter it in the file ~/.pgpass (see README).</translation>
    </message>
    <message>
        <source>Der Datenbanktreiber für PostgreSQL (Qt-Paket libqt6sql6-psql) ist nicht installiert.</source>
        <translation>The database driver for PostgreSQL (Qt package libqt6sql6-psql) is not installed.</translation>
    </message>
    <message>
        <source>Der Datenbankserver „%1“ ist nicht erreichbar oder hat die Anmeldung abgelehnt: %2</source>
        <translation>The database server “%1” cannot be reached or refused the login: %2</translation>
    </message>
    <message>
        <source>Die Datenbank „%1“ kann nicht gelesen werden: %2</source>
        <translation>The database “%1” cannot be read: %2</translation>
    </message>
</context>
<context>
    <name>PreviewModel</name>
    <message>
        <source>[leer]</source>
        <translation>[empty]</translation>
    </message>
</context>
<context>
    <name>PriceSection</name>
    <message>
        <source>Preise</source>
        <translation>Prices</translation>
    </message>
    <message>
        <source>Währung bei %1</source>
        <translation>Currency at %1</translation>
    </message>
    <message>
        <source>Preise bei %1</source>
        <translation>Prices from %1</translation>
    </message>
    <message>
        <source>ab Menge</source>
        <translation>From quantity</translation>
    </message>
    <message>
        <source>Stückpreis</source>
        <translation>Unit price</translation>
    </message>
    <message>
        <source>Preise bei %1, Zeile %2: „ab Menge“ muss eine ganze Zahl ab 1 sein und der Stückpreis ein Betrag wie 0,0125. Es wurde nichts gespeichert.</source>
        <translation>Prices from %1, row %2: “From quantity” must be a whole number from 1 up and the unit price an amount such as 0.0125. Nothing was saved.</translation>
    </message>
</context>
<context>
    <name>Prices</name>
    <message>
        <source>Preise werden nicht gespeichert: die Datenbank hat keine Tabellen dafür, und sie lassen sich nicht anlegen (schreibgeschützt).</source>
        <translation>Prices are not saved: the database has no tables for them, and they cannot be created (read-only).</translation>
    </message>
    <message>
        <source>Der Artikel existiert nicht mehr; er wurde inzwischen gelöscht.</source>
        <translation>The part no longer exists; it has been deleted in the meantime.</translation>
    </message>
    <message>
        <source>Preise werden angezeigt, aber nicht gespeichert: die Datenbank ist schreibgeschützt.</source>
        <translation>Prices are shown but not saved: the database is read-only.</translation>
    </message>
</context>
<context>
    <name>ProjectCommands</name>
    <message>
        <source>Stückliste öffnen</source>
        <translation>Open parts list</translation>
    </message>
    <message>
        <source>Stücklisten (*.kicad_sch *.csv *.txt);;Alle Dateien (*)</source>
        <translation>Parts lists (*.kicad_sch *.csv *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>&amp;Stückliste öffnen…</source>
        <translation>Open parts &amp;list…</translation>
    </message>
    <message>
        <source>&amp;Projekte</source>
        <translation>&amp;Projects</translation>
    </message>
</context>
<context>
    <name>ProjectList</name>
    <message>
        <source>Projekte</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Positionen</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>ProjectPlan</name>
    <message>
        <source>%1 (Artikel wählen)</source>
        <translation>%1 (choose part)</translation>
    </message>
    <message>
        <source>%1 (fehlt)</source>
        <translation>%1 (missing)</translation>
    </message>
</context>
<context>
    <name>ProjectWindow</name>
    <message>
        <source>%1 Platine</source>
        <translation>%1 board</translation>
    </message>
    <message>
        <source>%1 Platinen</source>
        <translation>%1 boards</translation>
    </message>
    <message>
        <source>%1 Teil</source>
        <translation>%1 part</translation>
    </message>
    <message>
        <source>%1 Teile</source>
        <translation>%1 parts</translation>
    </message>
    <message>
        <source>nicht aus dem Lager</source>
        <translation>not from stock</translation>
    </message>
    <message>
        <source>%1 Kandidaten – bitte wählen</source>
        <translation>%1 candidates – please choose</translation>
    </message>
    <message>
        <source>fehlt (Regalwart-ID %1 gibt es nicht mehr)</source>
        <translation>missing (Regalwart ID %1 no longer exists)</translation>
    </message>
    <message>
        <source>fehlt</source>
        <translation>missing</translation>
    </message>
    <message>
        <source>%1, %2 für %3 abbuchen?</source>
        <translation>Take out %1, %2 for %3?</translation>
    </message>
    <message>
        <source>%1 Position</source>
        <translation>%1 line</translation>
    </message>
    <message>
        <source>%1 Positionen</source>
        <translation>%1 lines</translation>
    </message>
    <message>
        <source>Pickliste %1 für %2</source>
        <translation>Pick list %1 for %2</translation>
    </message>
    <message>
        <source>Lagerort</source>
        <translation>Bin location</translation>
    </message>
    <message>
        <source>Artikel</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>Menge</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Referenzen</source>
        <translation>References</translation>
    </message>
    <message>
        <source>fehlt: %1</source>
        <translation>missing: %1</translation>
    </message>
    <message>
        <source>Projekt</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Platinen</source>
        <translation>Boards</translation>
    </message>
    <message>
        <source>nur fehlende</source>
        <translation>only missing</translation>
    </message>
    <message>
        <source>Wert</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Footprint</source>
        <translation>Footprint</translation>
    </message>
    <message>
        <source>Je Platine</source>
        <translation>Per board</translation>
    </message>
    <message>
        <source>Benötigt</source>
        <translation>Needed</translation>
    </message>
    <message>
        <source>Bestand</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Fehlt</source>
        <translation>Missing</translation>
    </message>
    <message>
        <source>Positionen</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Kandidaten der Position</source>
        <translation>Candidates of the line</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Bauform</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>Kandidaten</source>
        <translation>Candidates</translation>
    </message>
    <message>
        <source>Artikel übernehmen</source>
        <translation>Use part</translation>
    </message>
    <message>
        <source>Nicht aus dem Lager</source>
        <translation>Not from stock</translation>
    </message>
    <message>
        <source>Symbol und Footprint übernehmen</source>
        <translation>Use symbol and footprint</translation>
    </message>
    <message>
        <source>Symbol und Footprint der Position für den Artikel übernehmen, der noch keine hat</source>
        <translation>Give the line’s symbol and footprint to its part, which has none yet</translation>
    </message>
    <message>
        <source>Pickliste drucken…</source>
        <translation>Print pick list…</translation>
    </message>
    <message>
        <source>Fehlendes bestellen…</source>
        <translation>Order missing parts…</translation>
    </message>
    <message>
        <source>Bauen…</source>
        <translation>Build…</translation>
    </message>
    <message>
        <source>Die Stückliste wurde neu gelesen: keine Änderungen.</source>
        <translation>The parts list was read again: no changes.</translation>
    </message>
    <message>
        <source>Die Stückliste wurde neu gelesen.
</source>
        <translation>The parts list was read again.
</translation>
    </message>
    <message>
        <source>Projekte werden nicht gespeichert (%1). Die Stückliste kann trotzdem geprüft werden.</source>
        <translation>Projects are not saved (%1). The parts list can be checked all the same.</translation>
    </message>
    <message>
        <source>Projekt – %1</source>
        <translation>Project – %1</translation>
    </message>
    <message>
        <source>Baubar: %1</source>
        <translation>Buildable: %1</translation>
    </message>
    <message>
        <source>Für %1</source>
        <translation>For %1</translation>
    </message>
    <message>
        <source>Aus dem Lager</source>
        <translation>From stock</translation>
    </message>
    <message>
        <source>Bitte zuerst eine Position mit ihrem Artikel wählen.</source>
        <translation>Please choose a line with its part first.</translation>
    </message>
    <message>
        <source>Die Position hat weder Symbol noch Footprint.</source>
        <translation>The line has neither a symbol nor a footprint.</translation>
    </message>
    <message>
        <source>„%1“ hat schon ein KiCad-Symbol und Footprints; sie bleiben, wie sie sind.</source>
        <translation>“%1” already has a KiCad symbol and footprints; they stay as they are.</translation>
    </message>
    <message>
        <source>Symbol und Footprint für „%1“ übernommen.</source>
        <translation>Symbol and footprint set for “%1”.</translation>
    </message>
    <message>
        <source>Pickliste drucken</source>
        <translation>Print pick list</translation>
    </message>
    <message>
        <source>Fehlendes bestellen</source>
        <translation>Order missing parts</translation>
    </message>
    <message>
        <source>Für %1 fehlt nichts: es gibt nichts zu bestellen.</source>
        <translation>Nothing is missing for %1: there is nothing to order.</translation>
    </message>
    <message>
        <source>Bauen</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>Anzahl der Platinen:</source>
        <translation>Number of boards:</translation>
    </message>
    <message>
        <source>Keine Position wird aus dem Lager gebaut.</source>
        <translation>No line is built from stock.</translation>
    </message>
    <message>
        <source>Nichts wurde abgebucht. Es fehlen:
</source>
        <translation>Nothing was taken out. Missing:
</translation>
    </message>
    <message>
        <source>%1 gebaut: %2 abgebucht.</source>
        <translation>%1 built: %2 taken out.</translation>
    </message>
    <message>
        <source>Kosten</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>Kosten für %1: %2</source>
        <translation>Cost for %1: %2</translation>
    </message>
    <message>
        <source>Ohne Preis: %1</source>
        <translation>Without a price: %1</translation>
    </message>
</context>
<context>
    <name>Projects</name>
    <message>
        <source>Projekte werden nicht gespeichert: die Tabellen der Projekte konnten nicht angelegt werden (%1). Stücklisten können trotzdem geöffnet und geprüft werden.</source>
        <translation>Projects are not saved: the tables of the projects could not be created (%1). Parts lists can still be opened and checked.</translation>
    </message>
    <message>
        <source>Neu: %1</source>
        <translation>New: %1</translation>
    </message>
    <message>
        <source>Geändert: %1</source>
        <translation>Changed: %1</translation>
    </message>
    <message>
        <source>Entfallen: %1</source>
        <translation>Dropped: %1</translation>
    </message>
    <message>
        <source>Das Projekt gibt es nicht mehr.</source>
        <translation>The project no longer exists.</translation>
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
    <name>QuantityText</name>
    <message>
        <source>Menge „%1“ nicht übernommen: erlaubt sind ganze Zahlen von 1 bis 2147483647.</source>
        <translation>Quantity “%1” not accepted: whole numbers from 1 to 2147483647 are allowed.</translation>
    </message>
</context>
<context>
    <name>ReadFiles</name>
    <message>
        <source>Die Datei „%1“ kann nicht gelesen werden: %2</source>
        <translation>The file “%1” cannot be read: %2</translation>
    </message>
    <message>
        <source>%1 um %2</source>
        <translation>%1 at %2</translation>
    </message>
</context>
<context>
    <name>ReceivingBox</name>
    <message>
        <source>Wareneingang</source>
        <translation>Goods-in</translation>
    </message>
    <message>
        <source>%1 – %2 – Bestand %3</source>
        <translation>%1 – %2 – stock %3</translation>
    </message>
    <message>
        <source>ohne Lagerort</source>
        <translation>no bin location</translation>
    </message>
    <message>
        <source>Passende Artikel</source>
        <translation>Matching parts</translation>
    </message>
    <message>
        <source>Menge</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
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
        <source>Einbuchen</source>
        <translation>Book in</translation>
    </message>
    <message>
        <source>Neuen Artikel anlegen</source>
        <translation>Create new part</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Der Code nennt keine Teilenummer.</source>
        <translation>The code names no part number.</translation>
    </message>
    <message>
        <source>Code: %1</source>
        <translation>Code: %1</translation>
    </message>
    <message>
        <source>Kein Artikel mit dieser Nummer.</source>
        <translation>No part with this number.</translation>
    </message>
    <message>
        <source>%1 Artikel passen; bitte wählen.</source>
        <translation>%1 parts match; please choose one.</translation>
    </message>
    <message>
        <source>Dieser Code wurde vor weniger als einer Minute schon eingebucht.
Noch einmal einbuchen?</source>
        <translation>This code was already booked in less than a minute ago.
Book it in again?</translation>
    </message>
    <message>
        <source>Nicht eingebucht:
</source>
        <translation>Not booked in:
</translation>
    </message>
    <message>
        <source>Eingebucht: %1 × „%2“, Bestand jetzt %3</source>
        <translation>Booked in: %1 × “%2”, stock now %3</translation>
    </message>
    <message>
        <source>Es passen %1 Artikel. Bitte zuerst in der Liste den Artikel wählen, in den eingebucht wird.</source>
        <translation>%1 parts match. Please first choose the part in the list to book into.</translation>
    </message>
    <message>
        <source>„%1“ wurde inzwischen gelöscht.</source>
        <translation>“%1” has been deleted in the meantime.</translation>
    </message>
</context>
<context>
    <name>ReceivingCommands</name>
    <message>
        <source>&amp;Lieferung einbuchen…</source>
        <translation>Book in &amp;delivery…</translation>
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
    <message>
        <source>Bestellung &amp;stornieren…</source>
        <translation>&amp;Cancel order…</translation>
    </message>
</context>
<context>
    <name>SexprReader</name>
    <message>
        <source>Die Datei enthält keinen Ausdruck.</source>
        <translation>The file contains no expression.</translation>
    </message>
    <message>
        <source>„)“ ohne passende „(“.</source>
        <translation>“)” without a matching “(”.</translation>
    </message>
    <message>
        <source>Nach dem Ende des Ausdrucks folgt weiterer Text.</source>
        <translation>More text follows the end of the expression.</translation>
    </message>
    <message>
        <source>„%1“, Zeile %2, Spalte %3: %4</source>
        <translation>“%1”, line %2, column %3: %4</translation>
    </message>
    <message>
        <source>Die Datei enthält ein NUL-Zeichen und ist keine Textdatei.</source>
        <translation>The file contains a NUL character and is not a text file.</translation>
    </message>
    <message>
        <source>Die Datei hat mehr als %1 Elemente.</source>
        <translation>The file has more than %1 elements.</translation>
    </message>
    <message>
        <source>Mehr als %1 Ebenen ineinander.</source>
        <translation>More than %1 levels nested.</translation>
    </message>
    <message>
        <source>Diese „(“ wird nie geschlossen.</source>
        <translation>This “(” is never closed.</translation>
    </message>
    <message>
        <source>Dieser Text in Anführungszeichen endet nie.</source>
        <translation>This quoted text never ends.</translation>
    </message>
    <message>
        <source>„%1“ ist mit %2 Bytes zu groß (höchstens %3 Bytes werden gelesen).</source>
        <translation>“%1” is too large at %2 bytes (at most %3 bytes are read).</translation>
    </message>
</context>
<context>
    <name>SqliteEngine</name>
    <message>
        <source>Die Datenbank „%1“ wurde nicht gefunden. Bitte legen Sie sie an (siehe README) und starten Sie das Programm neu.</source>
        <translation>The database “%1” was not found. Please create it (see README) and start the program again.</translation>
    </message>
    <message>
        <source>„%1“ ist ein Ordner, keine Datenbank.</source>
        <translation>“%1” is a folder, not a database.</translation>
    </message>
    <message>
        <source>Die Datenbank „%1“ kann nicht geöffnet werden: %2</source>
        <translation>The database “%1” cannot be opened: %2</translation>
    </message>
    <message>
        <source>Die Datenbank „%1“ kann nicht geöffnet werden: Der SQLite-Treiber von Qt gibt keinen Zugang zur SQLite-Bibliothek, ohne den das Programm die Datenbank nicht bearbeiten kann.</source>
        <translation>The database “%1” cannot be opened: Qt’s SQLite driver gives no access to the SQLite library, without which the program cannot work on the database.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ ist keine Regalwart-Datenbank (SQLite 3): %2</source>
        <translation>The file “%1” is not a Regalwart database (SQLite 3): %2</translation>
    </message>
    <message>
        <source>Eine Anweisung an die Datenbank muss genau eine Anweisung sein: „%1“</source>
        <translation>A statement to the database must be exactly one statement: “%1”</translation>
    </message>
    <message>
        <source>Die Anweisung „%1“ erwartet %2 Werte, nicht %3.</source>
        <translation>The statement “%1” expects %2 values, not %3.</translation>
    </message>
</context>
<context>
    <name>StockBatch</name>
    <message>
        <source>Artikel Nr. %1</source>
        <translation>Part no. %1</translation>
    </message>
    <message>
        <source>%1: %2 vorhanden, %3 benötigt</source>
        <translation>%1: %2 in stock, %3 needed</translation>
    </message>
    <message>
        <source>%1: inzwischen gelöscht</source>
        <translation>%1: deleted in the meantime</translation>
    </message>
    <message>
        <source>%1: Bestand inzwischen %2</source>
        <translation>%1: stock now %2</translation>
    </message>
    <message>
        <source>%1: der Bestand %2 %3 %4 läge außerhalb des erlaubten Bereichs</source>
        <translation>%1: the stock %2 %3 %4 would be outside the allowed range</translation>
    </message>
</context>
<context>
    <name>StockBooking</name>
    <message>
        <source>Der Bestand kann nicht auf %1 gebucht werden: erlaubt sind Werte von %2 bis %3.</source>
        <translation>The stock cannot be booked to %1: values from %2 to %3 are allowed.</translation>
    </message>
</context>
<context>
    <name>StockValue</name>
    <message>
        <source>Lagerwert: %1</source>
        <translation>Stock value: %1</translation>
    </message>
    <message numerus="yes">
        <source>ohne Preis: %Ln Artikel</source>
        <translation>
            <numerusform>without a price: %Ln part</numerusform>
            <numerusform>without a price: %Ln parts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StocktakeCommands</name>
    <message>
        <source>T</source>
        <extracomment>The letter that stands for a digit of the day in a date form such as TT.MM.JJJJ.</extracomment>
        <translation>D</translation>
    </message>
    <message>
        <source>J</source>
        <extracomment>The letter that stands for a digit of the year in a date form such as TT.MM.JJJJ.</extracomment>
        <translation>Y</translation>
    </message>
    <message>
        <source>Nicht gezählt seit…</source>
        <translation>Not counted since…</translation>
    </message>
    <message>
        <source>Datum (%1):</source>
        <translation>Date (%1):</translation>
    </message>
    <message>
        <source>„%1“ ist kein Datum (%2)</source>
        <translation>“%1” is not a date (%2)</translation>
    </message>
    <message>
        <source>&amp;Inventur…</source>
        <translation>&amp;Stocktake…</translation>
    </message>
    <message>
        <source>&amp;Nicht gezählt seit…</source>
        <translation>&amp;Not counted since…</translation>
    </message>
</context>
<context>
    <name>StocktakeWindow</name>
    <message>
        <source>Inventur</source>
        <translation>Stocktake</translation>
    </message>
    <message>
        <source>Lagerort</source>
        <translation>Bin location</translation>
    </message>
    <message>
        <source>Hinzufügen</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Lagerort-Etikett scannen</source>
        <translation>Scan bin location label</translation>
    </message>
    <message>
        <source>Lagerort:</source>
        <translation>Bin location:</translation>
    </message>
    <message>
        <source>Artikel am Lagerort</source>
        <translation>Parts in the bin location</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Bestand</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>gezählt</source>
        <translation>counted</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Frage</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Die eingetragenen Zählungen sind noch nicht übernommen.
Zählungen verwerfen und schließen?</source>
        <translation>The counts entered have not been applied yet.
Discard the counts and close?</translation>
    </message>
    <message>
        <source>Lagerort „%1“ wird schon gezählt.</source>
        <translation>Bin location “%1” is already being counted.</translation>
    </message>
    <message>
        <source>Kein Artikel am Lagerort „%1“.</source>
        <translation>No part in bin location “%1”.</translation>
    </message>
    <message>
        <source>gezählt: %1</source>
        <translation>counted: %1</translation>
    </message>
    <message>
        <source>Kein Lagerort-Etikett: „%1“</source>
        <translation>Not a bin location label: “%1”</translation>
    </message>
    <message>
        <source>Es wurde nichts gezählt.</source>
        <translation>Nothing has been counted.</translation>
    </message>
    <message>
        <source>Der Bestand von „%1“ wurde inzwischen an einem anderen Arbeitsplatz geändert: jetzt %2 statt %3.
Trotzdem den gezählten Bestand %4 übernehmen?</source>
        <translation>The stock of “%1” has meanwhile been changed at another workstation: now %2 instead of %3.
Apply the counted stock %4 all the same?</translation>
    </message>
    <message>
        <source>Nicht übernommen:</source>
        <translation>Not applied:</translation>
    </message>
    <message numerus="yes">
        <source>Inventur: %n Artikel gezählt.</source>
        <translation>
            <numerusform>Stocktake: %n part counted.</numerusform>
            <numerusform>Stocktake: %n parts counted.</numerusform>
        </translation>
    </message>
    <message>
        <source>„%1“ wurde inzwischen gelöscht.</source>
        <translation>“%1” has been deleted in the meantime.</translation>
    </message>
</context>
<context>
    <name>Suppliers</name>
    <message>
        <source>Lieferant %1</source>
        <translation>Supplier %1</translation>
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
        <translation>Scanned code “%1” not accepted: close the window “%2” first.</translation>
    </message>
    <message>
        <source>Lagerwert der Gruppe</source>
        <translation>Stock value of the group</translation>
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
        <translation>System language (otherwise English)</translation>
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
    <message>
        <source>Währung</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Kurse</source>
        <translation>Exchange rates</translation>
    </message>
    <message>
        <source>Je Einheit einer anderen Währung, z. B. „USD 0,92; GBP 1,17“. Eine Summe mehrerer Währungen wird umgerechnet, wenn jede einen Kurs hat.</source>
        <translation>Per unit of another currency, e.g. “USD 0.92; GBP 1.17”. A sum of several currencies is converted when each of them has a rate.</translation>
    </message>
    <message>
        <source>Die Währung ist ein Code aus drei Buchstaben, z. B. EUR.</source>
        <translation>The currency is a code of three letters, e.g. EUR.</translation>
    </message>
    <message>
        <source>Die Kurse sind nicht zu lesen. Schreiben Sie je Währung ihren Code und ihren Kurs, z. B. „USD 0,92; GBP 1,17“.</source>
        <translation>The exchange rates cannot be read. Write each currency’s code and its rate, e.g. “USD 0.92; GBP 1.17”.</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Bauteil editieren</source>
        <translation>Edit part</translation>
    </message>
    <message>
        <source>Bearbeitet wird</source>
        <translation>Being edited</translation>
    </message>
    <message>
        <source>Eigenschaften</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Gruppe %1</source>
        <translation>Group %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Bestand</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Bestellnummer 1</source>
        <translation>Order number 1</translation>
    </message>
    <message>
        <source>Beschreibung</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Bestellnummer 2</source>
        <translation>Order number 2</translation>
    </message>
    <message>
        <source>Lagerort</source>
        <translation>Bin location</translation>
    </message>
    <message>
        <source>Bauform</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>Bestellnummer 3</source>
        <translation>Order number 3</translation>
    </message>
    <message>
        <source>Datenblatt</source>
        <translation>Datasheet</translation>
    </message>
    <message>
        <source>Datenblatt auswählen</source>
        <translation>Choose datasheet</translation>
    </message>
    <message>
        <source>KiCad</source>
        <translation>KiCad</translation>
    </message>
    <message>
        <source>KiCad %1</source>
        <translation>KiCad %1</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Bibliothek:Symbol</source>
        <translation>Library:Symbol</translation>
    </message>
    <message>
        <source>Footprints</source>
        <translation>Footprints</translation>
    </message>
    <message>
        <source>Bibliothek:Footprint; … (der erste gilt)</source>
        <translation>Library:Footprint; … (the first one applies)</translation>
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
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Der Artikel existiert nicht mehr; er wurde an einem anderen Arbeitsplatz gelöscht.</source>
        <translation>The part no longer exists; it was deleted at another workstation.</translation>
    </message>
    <message>
        <source>Der Artikel wurde inzwischen geändert (an einem anderen Arbeitsplatz oder in einem anderen Fenster). Die Eingaben hier bleiben, wie sie sind.</source>
        <translation>The part has been changed in the meantime (at another workstation or in another window). The input here stays as it is.</translation>
    </message>
    <message>
        <source>Der Artikel wurde inzwischen gelöscht.</source>
        <translation>The part has been deleted in the meantime.</translation>
    </message>
    <message>
        <source>Neuer Artikel</source>
        <translation>New part</translation>
    </message>
    <message>
        <source>Artikel: %1</source>
        <translation>Part: %1</translation>
    </message>
    <message>
        <source>Frage</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>%1 wurde inzwischen geändert (an einem anderen Arbeitsplatz oder in einem anderen Fenster).

Gespeichert ist jetzt: „%2“
Ihre Eingabe: „%3“

Ihre Eingabe speichern? Bei Nein bleibt der gespeicherte Wert.</source>
        <translation>%1 has been changed in the meantime (at another workstation or in another window).

Saved now: “%2”
Your input: “%3”

Save your input? With No, the saved value stays.</translation>
    </message>
    <message>
        <source>Gruppe 1 darf nicht leer sein: ohne sie erscheint der Artikel nicht im Baum. Es wurde nichts gespeichert.</source>
        <translation>Group 1 must not be empty: without it the part does not appear in the tree. Nothing was saved.</translation>
    </message>
    <message>
        <source>Der Artikel „%1“ existiert nicht mehr; er wurde an einem anderen Arbeitsplatz gelöscht.</source>
        <translation>The part “%1” no longer exists; it was deleted at another workstation.</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Gruppen</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Bestellnummern</source>
        <translation>Order numbers</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Beschreibung</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Lagerort</source>
        <translation>Bin location</translation>
    </message>
    <message>
        <source>Bauform</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>Suche</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Suchbegriff</source>
        <translation>Search term</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Suchen in</source>
        <translation>Search in</translation>
    </message>
    <message>
        <source>Werte erkennen
(4k7 = 4,7 kΩ)</source>
        <translation>Recognise values
(4k7 = 4.7 kΩ)</translation>
    </message>
    <message>
        <source>Werte erkennen (4k7 = 4,7 kΩ)</source>
        <translation>Recognise values (4k7 = 4.7 kΩ)</translation>
    </message>
    <message>
        <source>Suchen</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>* = Wildcard</source>
        <translation>* = wildcard</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Es muss mindestens eine Spalte ausgewählt werden.</source>
        <translation>At least one column must be chosen.</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>Gruppe editieren</source>
        <translation>Edit group</translation>
    </message>
    <message>
        <source>Auswahl</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Feldauswahl</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Neuer Wert</source>
        <translation>New value</translation>
    </message>
    <message>
        <source>Einfügen</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Fügt den Wert als neue Gruppenebene ein; die Ebenen darunter rücken eine Stufe tiefer.</source>
        <translation>Inserts the value as a new group level; the levels below move one level down.</translation>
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
        <source>Auswahl: nichts</source>
        <translation>Selection: nothing</translation>
    </message>
    <message numerus="yes">
        <source>Auswahl: %1 — %n Artikel</source>
        <translation>
            <numerusform>Selection: %1 — %n part</numerusform>
            <numerusform>Selection: %1 — %n parts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Auswahl: %1 Einträge — %n Artikel</source>
        <translation>
            <numerusform>Selection: %1 entries — %n part</numerusform>
            <numerusform>Selection: %1 entries — %n parts</numerusform>
        </translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Zum Einfügen einer Gruppenebene bitte einen Namen eingeben. Es wurde nichts geändert.</source>
        <translation>To insert a group level, please enter a name. Nothing was changed.</translation>
    </message>
</context>
<context>
    <name>TForm6</name>
    <message>
        <source>CSV-Import</source>
        <translation>CSV import</translation>
    </message>
    <message>
        <source>Vorschau</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source> Inhalt angeben </source>
        <translation> Specify content </translation>
    </message>
    <message>
        <source>Inhalt angeben</source>
        <translation>Specify content</translation>
    </message>
    <message>
        <source>Hauptgruppe</source>
        <translation>Main group</translation>
    </message>
    <message>
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Importieren</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>CSV-Datei öffnen</source>
        <translation>Open CSV file</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv *.txt);;Alle Dateien (*)</source>
        <translation>CSV files (*.csv *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Eingabe erforderlich</source>
        <translation>Input required</translation>
    </message>
    <message>
        <source>Bitte Trennzeichen eingeben (Länge 1):</source>
        <translation>Please enter the delimiter (one character):</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Die Datei „%1“ enthält keine Zeilen zum Importieren. Es wurde nichts importiert.</source>
        <translation>The file “%1” contains no rows to import. Nothing was imported.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ wurde seit dem Öffnen verändert. Bitte öffnen Sie sie erneut, damit die Vorschau zeigt, was importiert wird.</source>
        <translation>The file “%1” has changed since it was opened. Please open it again, so that the preview shows what will be imported.</translation>
    </message>
    <message>
        <source>Frage</source>
        <translation>Question</translation>
    </message>
    <message numerus="yes">
        <source>Diese Datei wurde am %1 schon importiert (%n Artikel). Noch einmal importieren?</source>
        <translation>
            <numerusform>This file was already imported on %1 (%n part). Import it again?</numerusform>
            <numerusform>This file was already imported on %1 (%n parts). Import it again?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Artikel nach „%1“ importiert.</source>
        <translation>
            <numerusform>%n part imported into “%1”.</numerusform>
            <numerusform>%n parts imported into “%1”.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 Strg+Z macht es rückgängig.</source>
        <translation>%1 Ctrl+Z undoes it.</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>Die Datei „%1“ kann nicht gelesen werden. %2</source>
        <translation>The file “%1” cannot be read. %2</translation>
    </message>
    <message>
        <source>Sie ist nicht vorhanden.</source>
        <translation>It does not exist.</translation>
    </message>
    <message>
        <source>Es ist ein Ordner.</source>
        <translation>It is a folder.</translation>
    </message>
</context>
<context>
    <name>Undo</name>
    <message>
        <source>(ohne Namen)</source>
        <translation>(no name)</translation>
    </message>
    <message numerus="yes">
        <source>%1 und %n weitere</source>
        <translation>
            <numerusform>%1 and %n more</numerusform>
            <numerusform>%1 and %n more</numerusform>
        </translation>
    </message>
    <message>
        <source>Es wurde nichts rückgängig gemacht.</source>
        <translation>Nothing was undone.</translation>
    </message>
    <message>
        <source>Nicht rückgängig gemacht, weil inzwischen anders geändert (%1): </source>
        <translation>Not undone because changed again in the meantime (%1): </translation>
    </message>
    <message>
        <source>Nicht rückgängig gemacht, weil inzwischen gelöscht (%1): </source>
        <translation>Not undone because deleted in the meantime (%1): </translation>
    </message>
    <message>
        <source>Nicht wiederhergestellt, weil die Nummer (ID) inzwischen vergeben ist (%1): </source>
        <translation>Not restored because the number (ID) has been given to another part in the meantime (%1): </translation>
    </message>
    <message numerus="yes">
        <source>%n Artikeln</source>
        <translation>
            <numerusform>%n part</numerusform>
            <numerusform>%n parts</numerusform>
        </translation>
    </message>
    <message>
        <source>Neuer Artikel %1</source>
        <translation>New part %1</translation>
    </message>
    <message>
        <source>Änderung an %1</source>
        <translation>Change to %1</translation>
    </message>
    <message>
        <source>Sammeländerung %1 an %2</source>
        <translation>Bulk change of %1 on %2</translation>
    </message>
    <message>
        <source>Ebene eingefügt bei %1</source>
        <translation>Level inserted for %1</translation>
    </message>
    <message>
        <source>Löschen von %1</source>
        <translation>Deletion of %1</translation>
    </message>
    <message>
        <source>Import von %1</source>
        <translation>Import of %1</translation>
    </message>
    <message>
        <source>Bau von %1</source>
        <translation>Build of %1</translation>
    </message>
    <message>
        <source>Wareneingang %1</source>
        <translation>Goods-in %1</translation>
    </message>
    <message>
        <source>Inventur von %1</source>
        <translation>Stocktake of %1</translation>
    </message>
    <message>
        <source>Wiederherstellung von %1</source>
        <translation>Restore of %1</translation>
    </message>
    <message>
        <source>KiCad-Zuordnung von %1</source>
        <translation>KiCad assignment of %1</translation>
    </message>
    <message>
        <source>Ohne Verlauf kann nichts rückgängig gemacht werden.</source>
        <translation>Without a history nothing can be undone.</translation>
    </message>
    <message>
        <source>Diese Änderung steht nicht im Verlauf.</source>
        <translation>This change is not in the history.</translation>
    </message>
    <message>
        <source>Der Artikel „%1“ existiert nicht mehr; er wurde inzwischen gelöscht. Es wurde nichts rückgängig gemacht.</source>
        <translation>The part “%1” no longer exists; it has been deleted in the meantime. Nothing was undone.</translation>
    </message>
    <message numerus="yes">
        <source>Rückgängig gemacht für %n Artikel</source>
        <translation>
            <numerusform>Undone for %n part</numerusform>
            <numerusform>Undone for %n parts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Wieder entfernt: %n Artikel</source>
        <translation>
            <numerusform>Removed again: %n part</numerusform>
            <numerusform>Removed again: %n parts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Wiederhergestellt: %n Artikel</source>
        <translation>
            <numerusform>Restored: %n part</numerusform>
            <numerusform>Restored: %n parts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Entfernt: %n importierte Artikel</source>
        <translation>
            <numerusform>Removed: %n imported part</numerusform>
            <numerusform>Removed: %n imported parts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zurückgebucht für %n Artikel</source>
        <translation>
            <numerusform>Booked back for %n part</numerusform>
            <numerusform>Booked back for %n parts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n importierte Artikel waren schon gelöscht.</source>
        <translation>
            <numerusform>%n imported part had already been deleted.</numerusform>
            <numerusform>%n imported parts had already been deleted.</numerusform>
        </translation>
    </message>
    <message>
        <source>Bestellung von %1</source>
        <translation>Order of %1</translation>
    </message>
    <message>
        <source>Stornierung der Bestellung von %1</source>
        <translation>Cancellation of the order of %1</translation>
    </message>
    <message>
        <source>Preise von %1</source>
        <translation>Prices of %1</translation>
    </message>
</context>
<context>
    <name>UndoCommand</name>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Rückgängig: %1</source>
        <translation>Undo: %1</translation>
    </message>
    <message>
        <source>Es gibt keine Änderung dieses Arbeitsplatzes, die rückgängig gemacht werden kann.</source>
        <translation>There is no change made at this workstation that can be undone.</translation>
    </message>
    <message>
        <source>In derselben Gruppe gibt es inzwischen einen Artikel gleichen Namens:</source>
        <translation>The same group now holds a part of the same name:</translation>
    </message>
    <message>
        <source>%1 (ID %2)</source>
        <translation>%1 (ID %2)</translation>
    </message>
    <message>
        <source>Trotzdem wiederherstellen?</source>
        <translation>Restore all the same?</translation>
    </message>
    <message>
        <source>Vorgang abgebrochen</source>
        <translation>Operation cancelled</translation>
    </message>
    <message>
        <source>Nicht genügend Bauteile vorhanden!</source>
        <translation>Not enough parts in stock!</translation>
    </message>
</context>
<context>
    <name>UnfinishedImport</name>
    <message numerus="yes">
        <source>Der Import aus „%1“ wurde nicht zu Ende geführt: das Programm wurde währenddessen beendet. %n Artikel dieses Imports stehen in der Datenbank.

Sollen sie wieder entfernt werden? Wenn Sie die Datei danach erneut importieren, ist jede Zeile genau einmal da. Mit „Nein“ bleiben sie, und diese Frage kommt nicht wieder.</source>
        <translation>
            <numerusform>The import from “%1” was not finished: the program was closed while it ran. %n part of this import is in the database.

Should it be removed again? If you then import the file again, every row is there exactly once. With “No” it stays, and this question does not come again.</numerusform>
            <numerusform>The import from “%1” was not finished: the program was closed while it ran. %n parts of this import are in the database.

Should they be removed again? If you then import the file again, every row is there exactly once. With “No” they stay, and this question does not come again.</numerusform>
        </translation>
    </message>
    <message>
        <source>Unvollständiger Import</source>
        <translation>Unfinished import</translation>
    </message>
</context>
</TS>
