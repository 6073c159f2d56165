-- Empty THERMO database: the species table and the element table with its ten slots.
-- Columns in stored order (routines address them by position). Numbers: INTEGER for whole
-- numbers and Yes/No flags (stored 0 / -1), DOUBLE for measured values; texts sized as used.
-- Texts compare as stored (species names are case-sensitive).

CREATE TABLE "Trm" (
    SelT       INTEGER,                  -- above 0 on the rows of the last paste
    Num        INTEGER,                  -- row number 1..n
    Species    TEXT(16),                 -- species name
    TDB        INTEGER,                  -- 1 on rows chosen for a document or solver file
    MolFormula TEXT(255),
    A1         DOUBLE,
    A2         DOUBLE,
    A3         DOUBLE,
    A4         DOUBLE,
    A5         DOUBLE,
    A6         DOUBLE,
    A7         DOUBLE,
    A8         DOUBLE,
    A9         DOUBLE,
    A10        DOUBLE,
    A11        DOUBLE,
    A12        DOUBLE,
    A13        DOUBLE,
    A14        DOUBLE,
    A15        DOUBLE,
    MW         DOUBLE,                   -- molecular weight
    St         TEXT(1),                  -- phase letter
    Ch         INTEGER,                  -- electron count; Null for a neutral species
    N1         INTEGER,
    N2         INTEGER,
    N3         INTEGER,
    N4         INTEGER,
    N5         INTEGER,
    N6         INTEGER,
    N7         INTEGER,
    N8         INTEGER,
    N9         INTEGER,
    N10        INTEGER,
    Tmin       DOUBLE,
    Tmax       DOUBLE,
    Tbound     DOUBLE,
    Tmp        TEXT(255),                -- '1' on rows of the current filter result
    Info       INTEGER,                  -- 0 valid, below 0 invalid
    Pol        INTEGER,                  -- -1 when a valid species has no polynomial data
    Reference  TEXT(255),
    Comment    TEXT(255),
    UPaste     INTEGER                   -- 1 on rows inserted by the last paste
);

CREATE TABLE "Elements" (
    Num     INTEGER,                     -- slot number 1..10
    Element TEXT(2),                     -- symbol; empty text for an empty slot
    AW      DOUBLE,                      -- atomic weight; 0 for an empty slot
    Info    INTEGER
);

INSERT INTO "Elements" (Num, Element, AW, Info) VALUES (1, '', 0, 0);
INSERT INTO "Elements" (Num, Element, AW, Info) VALUES (2, '', 0, 0);
INSERT INTO "Elements" (Num, Element, AW, Info) VALUES (3, '', 0, 0);
INSERT INTO "Elements" (Num, Element, AW, Info) VALUES (4, '', 0, 0);
INSERT INTO "Elements" (Num, Element, AW, Info) VALUES (5, '', 0, 0);
INSERT INTO "Elements" (Num, Element, AW, Info) VALUES (6, '', 0, 0);
INSERT INTO "Elements" (Num, Element, AW, Info) VALUES (7, '', 0, 0);
INSERT INTO "Elements" (Num, Element, AW, Info) VALUES (8, '', 0, 0);
INSERT INTO "Elements" (Num, Element, AW, Info) VALUES (9, '', 0, 0);
INSERT INTO "Elements" (Num, Element, AW, Info) VALUES (10, '', 0, 0);

-- The grid's default order and the copy routines read by Num.
CREATE INDEX "Trm_Num" ON "Trm" (Num);
CREATE INDEX "Elements_Num" ON "Elements" (Num);
