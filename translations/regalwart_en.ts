<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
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
</TS>
