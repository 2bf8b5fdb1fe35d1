<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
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
</TS>
