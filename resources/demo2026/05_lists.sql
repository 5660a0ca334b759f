-- Two list definitions for January 2026 (the month after the settlement
-- period 12/2025), their employees and template entries. Nowak takes part
-- in PPK: the employer's payment (PPP, taxable, not paid out) and the
-- employee's (PPK, deducted from the net pay), each its percentage
-- (PROCIND) of the pension base without the cap.
INSERT INTO TabListy (IdLista, Nazwa, MCpl, ROKpl, MCkoszt, ROKkoszt, DataWyp, TypL, Stala, Symbol, A1, A2,
                      Bezosob, KontoPanal, BezPIATEK, Oznacz1, Oznacz2, Oznacz3, KODZUS) VALUES
(1, 'Lista płac - umowy o pracę', 1, 2026, 1, 2026, '2026-01-31', 'A', 1, 'RCA', '550', NULL, 0, 0, 0, 1, 1, 0, '011000'),
(2, 'Umowy zlecenia', 1, 2026, 1, 2026, '2026-01-31', 'Z', 1, 'RCA', '550', NULL, 1, 0, 0, 1, 1, 0, '041100');

INSERT INTO ListPrac (ID, IDPRAC, IDLISTA, KU, UL) VALUES
(1, 1, 1, 250, 300),
(2, 2, 1, 250, 300),
(3, 3, 1, 250, 300),
(4, 4, 1, 250, 300),
(5, 5, 2, 0, 0);

INSERT INTO SKLADP (IDPRAC, IDSKLADNIK, IDLISTA, LP, ObliczWG, PODATEK, TYLKOP, ZUS, TYLKOZ, ILOSC,
                    STALAIND, PROCIND, STAWIND, ILEIND, Od, Do, Dni, ZnR, ZnP, ZnZ, ZnO, ZnU, OBLICZ, ZATWIERDZONE) VALUES
(1, 1, 1, 1, 'A', 1, 0, 1, 0, 1, 0, 0, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0),
(2, 1, 1, 1, 'A', 1, 0, 1, 0, 1, 0, 0, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0),
(2, 18, 1, 2, 'E', 1, 0, 0, 0, NULL, 0, 0.015, 0, 0, NULL, NULL, NULL, 0, 1, 0, 0, 0, 1, 0),
(2, 19, 1, 3, 'D', 0, 0, 0, 0, NULL, 0, 0.02, 0, 0, NULL, NULL, NULL, -1, 0, 0, 0, 0, 1, 0),
(3, 1, 1, 1, 'A', 1, 0, 1, 0, 1, 0, 0, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0),
(4, 1, 1, 1, 'A', 1, 0, 1, 0, 1, 0, 0, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0),
(5, 11, 2, 1, 'A', 1, 0, 1, 0, 1, 0, 0, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0);
