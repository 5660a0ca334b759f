-- Averaging rules of "Przygotowanie średnich" for 2026: sickness pay from
-- the pay subject to social insurance of the last 12 months (group G12)
-- less the employee's contributions of 13,71 %, holiday pay from the
-- variable components (group G3) of the last 3 months per working day.
INSERT INTO SRZASADY (IDZasada, Opis, Wzor, IleMC, OdMC, OdRok, DoMC, DoRok, PoleG, PoleDni, WzorKP, PoleKP, A, B, C,
                      Dni) VALUES
(1, 'Średnia do wynagrodzenia chorobowego (12 m-cy)', 'S*(1-A)', 12, 1, 2026, 12, 2026, 'G12', 'DniR1', 'W/I/30',
 'StawG', 0.1371, 0, 0, 30),
(2, 'Średnia urlopowa - składniki zmienne (3 m-ce)', 'S/R', 3, 1, 2026, 12, 2026, 'G3', 'DniR1', 'W/I', 'StawH',
 0, 0, 0, 0);
