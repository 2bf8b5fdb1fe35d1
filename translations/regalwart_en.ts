<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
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
    <name>OrderOutput</name>
    <message>
        <source>Kein Artikel liegt unter seinem Minimum: es gibt nichts zu bestellen.</source>
        <translation>No part is below its minimum: there is nothing to order.</translation>
    </message>
    <message>
        <source>Lieferant %1</source>
        <translation>Supplier %1</translation>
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
        <translation>Library:Footprint; … (the first one counts)</translation>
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
</TS>
