-- Empty reaction database: the reaction table, columns in stored order (routines address
-- them by position). Numbers: INTEGER for whole numbers, SMALLINT for the Yes/No flag (stored
-- 0 / -1), DOUBLE for rate data; texts compare as stored.

CREATE TABLE "Reactions" (
    Num         INTEGER,                 -- row number 1..n
    Enabled     SMALLINT,                -- Yes/No: -1 / 0
    Reaction    TEXT(255),
    Composition TEXT(255),
    R1          TEXT(16),
    R2          TEXT(16),
    R3          TEXT(16),
    P1          TEXT(16),
    P2          TEXT(16),
    P3          TEXT(16),
    P4          TEXT(16),
    P5          TEXT(16),
    P6          TEXT(16),
    A           DOUBLE,
    Accm        DOUBLE,
    n           DOUBLE,
    E           DOUBLE,
    Eccm        DOUBLE,
    Type        TEXT(255),
    AL          DOUBLE,
    ALccm       DOUBLE,
    nL          DOUBLE,
    EL          DOUBLE,
    ELccm       DOUBLE,
    Ta          DOUBLE,
    Tb          DOUBLE,
    Tc          DOUBLE,
    Td          DOUBLE,
    Te          DOUBLE,
    S1          TEXT(16),
    E1          DOUBLE,
    S2          TEXT(16),
    E2          DOUBLE,
    S3          TEXT(16),
    E3          DOUBLE,
    S4          TEXT(16),
    E4          DOUBLE,
    S5          TEXT(16),
    E5          DOUBLE,
    S6          TEXT(16),
    E6          DOUBLE,
    S7          TEXT(16),
    E7          DOUBLE,
    S8          TEXT(16),
    E8          DOUBLE,
    S9          TEXT(16),
    E9          DOUBLE,
    S10         TEXT(16),
    E10         DOUBLE,
    Tmin        DOUBLE,
    Tmax        DOUBLE,
    Tmp         INTEGER,                 -- 1 on rows of the current view
    Info        INTEGER,                 -- 0 valid, -1 invalid
    SelT        INTEGER,
    Dir         INTEGER,
    Red         INTEGER,                 -- 1 on rows chosen for a document or solver file
    Reference   TEXT(255),
    Comment     TEXT(255),
    UPaste      INTEGER
);

-- The grid's default order and the copy routines read by Num.
CREATE INDEX "Reactions_Num" ON "Reactions" (Num);
