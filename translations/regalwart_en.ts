<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>ArticleLists</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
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
        <source>ID</source>
        <translation>ID</translation>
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
        <translation>No column has been assigned any content. Please choose in the header of the preview what at least one column contains. The last column of a line is not taken over.</translation>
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
    <name>DistributorCode</name>
    <message>
        <source>Ein Feld mit %1 Zeichen wurde nicht übernommen.</source>
        <translation>A field of %1 characters was not taken over.</translation>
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
        <translation>Please assign the column “Quantity” and one of the columns “Order number” or “Manufacturer number”.</translation>
    </message>
    <message>
        <source>Die Spalten der Datei „%1“ sind nicht bekannt. Bitte die Spalten für Bestellnummer, Herstellernummer und Menge zuordnen.</source>
        <translation>The columns of the file “%1” are not known. Please assign the columns for order number, manufacturer number and quantity.</translation>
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
    <name>QuantityText</name>
    <message>
        <source>Menge „%1“ nicht übernommen: erlaubt sind ganze Zahlen von 1 bis 2147483647.</source>
        <translation>Quantity “%1” not taken over: whole numbers from 1 to 2147483647 are allowed.</translation>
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
        <translation>Not undone because changed otherwise in the meantime (%1): </translation>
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
</context>
</TS>
