-- Averaging rules of "Przygotowanie średnich" (worked example in
-- docs/averages.md). Sickness pay of 2002: the pay subject to social
-- insurance of the last 12 months (group G12), less the employee's
-- contributions of 18.71 % (A), one thirtieth of the average month a day,
-- into the card's constant StawG (k). Holiday pay: the variable components
-- (bonuses and awards, group G3) of the last 3 months per working day,
-- into StawH (l). The span is set for 2002; the clerk moves it on.
INSERT INTO SRZASADY (IDZasada, Opis, Wzor, IleMC, OdMC, OdRok, DoMC, DoRok, PoleG, PoleDni, WzorKP, PoleKP, A, B, C,
                      Dni) VALUES
(1, 'Średnia do wynagrodzenia chorobowego (12 m-cy)', 'S*(1-A)', 12, 1, 2002, 12, 2002, 'G12', 'DniR1', 'W/I/30',
 'StawG', 0.1871, 0, 0, 30),
(2, 'Średnia urlopowa - składniki zmienne (3 m-ce)', 'S/R', 3, 1, 2002, 12, 2002, 'G3', 'DniR1', 'W/I', 'StawH',
 0, 0, 0, 0);
