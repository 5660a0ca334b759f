-- The component catalogue of 2026 is DEMO's with these changes: the
-- sickness pay of today's contributions (100 % - 13,71 % = 86,29 % of the
-- pay), the basic PPK payments of the employee capital plans - the
-- employer's 1,5 % is the employee's taxable income (ZnP 1) but no ZUS or
-- health base and is not paid out (ZnR 0); the employee's 2 % is deducted
-- from the net pay (ZnR -1); both are a percentage (PROC, copied to the
-- entry's PROCIND) of the pension base of the set ZUS without the annual
-- cap (PodstZUS), bonuses included and sick pay left out - and the top-up to
-- the minimum wage of 2026, 4 806 zł. The sickness benefit paid on behalf
-- of ZUS (ZCH) carries tax but no health contribution, unlike the
-- employer's own sick pay (CHO).
UPDATE SKLADNIK SET Wzor = 'a*0,8629/30*0,8' WHERE Symbol IN ('CHO', 'ZCH');
UPDATE SKLADNIK SET ZnU = 0 WHERE Symbol = 'ZCH';

INSERT INTO SKLADNIK (IDSkladnik, Symbol, Nazwa, SKL1, SKL2, STALA, PROC, TypSkl, ObliczWG,
                      ZnR, ZnP, ZnZ, ZnO, ZnU, Podatek, SymbolPodatku, ZUS, SymbolZUS, Refund, Odlicz, WgSR,
                      KodSkl, KodSwPrz, ZrodloPrzychodu, WgWzoru, Wzor, Symb,
                      G1, G2, G3, G4, G5, G6, G7, G8, G9, G10, G11, G12,
                      A1, A2, Strona, CzyAP, AP, KontoPanal, Obliczany, TypListy, Wyplacany,
                      SR1, SR2, SR3, SR4, SR5, SR6, BR, KU, UL, OD, ProcSR, OkresSR, Zaok,
                      Kasa, IDKasa, KasaPole, PodstZUS) VALUES
(18, 'PPP', 'PPK - wpłata podstawowa pracodawcy (1,5%)', NULL, NULL, 0, 0.015, 'D', 'E',
 0, 1, 0, 0, 0, 1, 'PD', 0, NULL, 0, 0, 0, '18', NULL, 1, 0, NULL, NULL,
 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '405', NULL, 'Wn', 1, '234-4', 1, 0, 'N', 0,
 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 'ZUS'),
(19, 'PPK', 'PPK - wpłata podstawowa pracownika (2%)', NULL, NULL, 0, 0.02, 'P', 'D',
 -1, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, 0, 0, NULL, NULL, 0, 0, NULL, NULL,
 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '234-4', NULL, 'Ma', 1, '231', 1, 0, 'N', 1,
 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 'ZUS'),
(20, 'DMW', 'Dopełnienie do minimalnego wynagrodzenia (4 806 zł)', NULL, NULL, 1, 0, 'D', 'A',
 1, 1, 1, 0, 1, 1, 'PD', 1, 'ZUS', 0, 0, 0, '20', NULL, 1, 1, '(4806-a)*(4806>a)', NULL,
 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, '404-1', NULL, 'Wn', 1, '231', 1, 0, 'N', 1,
 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 3, 0, 0, NULL, NULL, NULL);
