#!/usr/bin/env python3
"""Writes the sample QOR-Basic listings under assets/listings/.

The listings are code page 1252 text with CR LF line ends, as the old editor
wrote them. Run it again after changing a listing here; the files it writes
are the ones kept in the repository.
"""
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "listings")

LONG_TEXT = ("Dies ist eine sehr lange Zeile, die zeigt, dass auch Zeilen mit mehr "
             "als zweihundertsechzig Zeichen gelesen werden: die Suche findet den "
             "Suchbegriff auch am Ende einer solchen Zeile, und der Betrachter zeigt "
             "sie ganz, mit waagrechtem Rollbalken. ENDE DER LANGEN ZEILE")

LISTINGS = {
    "HALLO.LST": [
        "REM Hallo Welt - das erste Programm f\u00fcr QOR-Basic",
        "REM Gr\u00fc\u00dfe an alle QOR-Basic-Programmierer",
        "CLS",
        "PRINT \"Hallo Welt!\"",
        "PRINT \"Sch\u00f6nen Tag noch.\"",
        "END",
    ],
    "EINGABE.LST": [
        "REM Eingabe eines Namens und Begr\u00fc\u00dfung",
        "INPUT \"Wie hei\u00dft du\"; N$",
        "IF N$ = \"\" THEN PRINT \"Kein Name?\" : END",
        "PRINT \"Guten Tag, \"; N$",
        "END",
    ],
    "SCHLEIFE.LST": [
        "REM Z\u00e4hlschleife mit FOR ... NEXT",
        "FOR I = 1 TO 10",
        "  PRINT I; \" zum Quadrat ist \"; I * I",
        "NEXT I",
        "REM R\u00fcckw\u00e4rts z\u00e4hlen",
        "FOR I = 10 TO 1 STEP -1",
        "  PRINT I",
        "NEXT I",
        "END",
    ],
    "UNTERPR.LST": [
        "REM Unterprogramme mit GOSUB und RETURN",
        "GOSUB 100",
        "GOSUB 200",
        "END",
        "100 REM Kopfzeile ausgeben",
        "PRINT \"==== \u00dcbersicht ====\"",
        "RETURN",
        "200 REM Fu\u00dfzeile ausgeben",
        "PRINT \"==== Ende ====\"",
        "RETURN",
    ],
    "FELDER.LST": [
        "REM Felder mit DIM anlegen und f\u00fcllen",
        "DIM A(20)",
        "DIM N$(5)",
        "FOR I = 0 TO 20",
        "  A(I) = I * 2",
        "NEXT I",
        "IF A(20) = 40 THEN PRINT \"Feld ist gef\u00fcllt\"",
        "END",
    ],
    "LANGZEIL.LST": [
        "REM Eine \u00fcberlange Zeile folgt",
        "PRINT \"" + LONG_TEXT + "\"",
        "PRINT \"Kurze Zeile danach\"",
        "END",
    ],
    os.path.join("SPIELE", "RATEN.LST"): [
        "REM Zahlenraten - ein kleines Spiel",
        "Z = INT(RND(1) * 100) + 1",
        "FOR V = 1 TO 7",
        "  INPUT \"Dein Tipp\"; T",
        "  IF T = Z THEN PRINT \"Richtig!\" : END",
        "  IF T < Z THEN PRINT \"Zu klein\"",
        "  IF T > Z THEN PRINT \"Zu gro\u00df\"",
        "NEXT V",
        "PRINT \"Leider verloren, die Zahl war \"; Z",
        "END",
    ],
    os.path.join("SPIELE", "ALT", "MUSIK.LST"): [
        "REM Tonleiter spielen (alte Fassung)",
        "DIM F(8)",
        "FOR I = 1 TO 8 : READ F(I) : NEXT I",
        "FOR I = 1 TO 8 : SOUND F(I), 4 : NEXT I",
        "DATA 262, 294, 330, 349, 392, 440, 494, 523",
        "END",
    ],
    os.path.join("Beispiele 1997", "ZAHLEN.LST"): [
        "REM Beispiele aus dem Jahr 1997: Zahlen ausgeben",
        "FOR I = 1 TO 5",
        "  PRINT USING \"###\"; I",
        "NEXT I",
        "END",
    ],
    os.path.join("Beispiele 1997", "W\u00fcrfel Spiel.lst"): [
        "REM W\u00fcrfeln mit zwei W\u00fcrfeln",
        "INPUT \"Wie oft w\u00fcrfeln\"; N",
        "FOR I = 1 TO N",
        "  W1 = INT(RND(1) * 6) + 1 : W2 = INT(RND(1) * 6) + 1",
        "  PRINT W1; \"+\"; W2; \"=\"; W1 + W2",
        "  IF W1 = W2 THEN GOSUB 500",
        "NEXT I",
        "END",
        "500 PRINT \"Pasch!\" : RETURN",
    ],
}


def write(path, lines, ctrl_z=False):
    data = b"".join(line.encode("cp1252") + b"\r\n" for line in lines)
    if ctrl_z:
        data += b"\x1a"
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def main():
    if os.path.isdir(ROOT):
        shutil.rmtree(ROOT)
    for path, lines in LISTINGS.items():
        write(path, lines)
    write("ENDEZ.LST", [
        "REM Diese Datei endet mit Strg-Z, wie es alte Editoren schrieben",
        "PRINT \"Alles hinter Strg-Z geh\u00f6rt nicht mehr zum Listing\"",
        "END",
    ], ctrl_z=True)
    write("NOTIZ.TXT", ["Keine Listing-Datei: die Listingliste zeigt nur *.LST."])


if __name__ == "__main__":
    main()
