<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>BackupCommands</name>
    <message>
        <source>&amp;Sicherung wiederherstellen…</source>
        <translation>&amp;Restore backup…</translation>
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
        <translation>The backup of %1 cannot be read.</translation>
    </message>
    <message numerus="yes">
        <source>Den Stand vom %1 (%n Artikel) wiederherstellen?</source>
        <translation>
            <numerusform>Restore the state of %1 (%n part)?</numerusform>
            <numerusform>Restore the state of %1 (%n parts)?</numerusform>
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
        <translation>The state of %1 has been restored.</translation>
    </message>
    <message>
        <source>Der vorige Stand liegt in „%1“.</source>
        <translation>The previous state is in “%1”.</translation>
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
        <translation>&amp;Export …</translation>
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
    <name>PreviewModel</name>
    <message>
        <source>[leer]</source>
        <translation>[empty]</translation>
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
        <translation>“%1” has been deleted meanwhile.</translation>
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
        <translation>The file “%1” contains no rows to import. Nothing has been imported.</translation>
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
        <translation>There is no change of this workstation that can be undone.</translation>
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
