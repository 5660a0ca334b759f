-- ZUS sets with the rates of 2026 (docs/rules-2026.md). Employee-paid items
-- lower the tax and health bases (ZnP and ZnU -1); pension and disability
-- bases stop at the annual cap of 282 600 zł (ZaokPod). The accident rate
-- is the company's own: 1,67 % here, to be set to the rate ZUS gave the
-- company. FGŚP is due on contracts of mandate too. The Labour Fund is not
-- charged on a month's base below the minimum wage (an employee's converted
-- to a whole month when hired or leaving within it), neither the Labour
-- Fund nor FGŚP from the month after a woman turns 55 or a man 60, nor for
-- 36 months after the return from maternity, parental or childcare leave.
INSERT INTO SYMZUS (SYMBOL, OPIS) VALUES
('ZUS', 'Umowa o pracę - składki pracownika i pracodawcy'),
('ZUSUZ', 'Umowa zlecenia - bez dobrowolnego ubezp. chorobowego'),
('ZUSREF', 'Zasiłki chorobowe refundowane przez ZUS'),
('REFRODZ', 'Zasiłek rodzinny refundowany przez ZUS'),
('REFWYCH', 'Zasiłek wychowawczy refundowany przez ZUS'),
('REFPIEL', 'Zasiłek pielęgnacyjny refundowany przez ZUS');

INSERT INTO SKLZUS (IDSkladnik, Symbol, Opis, Proc1, Proc2, Proc3, PlaciPracownik, PoleSPR, PolePodst, PoleSPR2,
                    ZnR, ZnP, ZnZ, ZnO, ZnU, SymbolPodatku, Ogranicz, ZaokPod, A1, A2, Strona, CzyAP, AP,
                    KontoPanal, Zaok, BezPK, FILAR, Znak, MinPodst, WiekK, WiekM, McPoUrlopie) VALUES
(0, 'ZUS', 'Ubezpieczenie emerytalne - pracownik', 0.0976, 0, 0, 1, 'FePR', 'PodstFE', NULL, -1, -1, 0, 0, -1, 'PD', 1, 282600, '229-1', NULL, 'Ma', 1, '231', 0, 0, 0, 'I', 1, NULL, NULL, NULL, NULL),
(0, 'ZUS', 'Ubezpieczenie rentowe - pracownik', 0.015, 0, 0, 1, 'FrPR', 'PodstFR', NULL, -1, -1, 0, 0, -1, 'PD', 1, 282600, '229-1', NULL, 'Ma', 1, '231', 0, 0, 0, NULL, 1, NULL, NULL, NULL, NULL),
(0, 'ZUS', 'Ubezpieczenie chorobowe - pracownik', 0.0245, 0, 0, 1, 'FcPR', 'PodstFC', NULL, -1, -1, 0, 0, -1, 'PD', 0, 0, '229-1', NULL, 'Ma', 1, '231', 0, 0, 0, NULL, 1, NULL, NULL, NULL, NULL),
(0, 'ZUS', 'Ubezpieczenie emerytalne - pracodawca', 0.0976, 0, 0, 0, 'FeZP', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 1, 282600, '229-1', NULL, 'Ma', 1, '405', 0, 0, 0, 'I', 1, NULL, NULL, NULL, NULL),
(0, 'ZUS', 'Ubezpieczenie rentowe - pracodawca', 0.065, 0, 0, 0, 'FrZP', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 1, 282600, '229-1', NULL, 'Ma', 1, '405', 0, 0, 0, NULL, 1, NULL, NULL, NULL, NULL),
(0, 'ZUS', 'Ubezpieczenie wypadkowe', 0.0167, 0, 0, 0, 'FwZP', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-1', NULL, 'Ma', 1, '405', 0, 0, 0, NULL, 1, NULL, NULL, NULL, NULL),
(0, 'ZUS', 'Fundusz Pracy', 0.0245, 0, 0, 0, 'FP', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-2', NULL, 'Ma', 1, '405', 0, 0, 0, NULL, 1, 4806, 55, 60, 36),
(0, 'ZUS', 'Fundusz Gwarantowanych Świadczeń Pracowniczych', 0.001, 0, 0, 0, 'FGSS', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-3', NULL, 'Ma', 1, '405', 0, 0, 0, NULL, 1, NULL, 55, 60, 36),
(0, 'ZUSUZ', 'Ubezpieczenie emerytalne - zleceniobiorca', 0.0976, 0, 0, 1, 'FePR', 'PodstFE', NULL, -1, -1, 0, 0, -1, 'R20', 1, 282600, '229-1', NULL, 'Ma', 1, '231', 0, 0, 0, 'I', 1, NULL, NULL, NULL, NULL),
(0, 'ZUSUZ', 'Ubezpieczenie rentowe - zleceniobiorca', 0.015, 0, 0, 1, 'FrPR', 'PodstFR', NULL, -1, -1, 0, 0, -1, 'R20', 1, 282600, '229-1', NULL, 'Ma', 1, '231', 0, 0, 0, NULL, 1, NULL, NULL, NULL, NULL),
(0, 'ZUSUZ', 'Ubezpieczenie emerytalne - zleceniodawca', 0.0976, 0, 0, 0, 'FeZP', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 1, 282600, '229-1', NULL, 'Ma', 1, '405', 0, 0, 0, 'I', 1, NULL, NULL, NULL, NULL),
(0, 'ZUSUZ', 'Ubezpieczenie rentowe - zleceniodawca', 0.065, 0, 0, 0, 'FrZP', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 1, 282600, '229-1', NULL, 'Ma', 1, '405', 0, 0, 0, NULL, 1, NULL, NULL, NULL, NULL),
(0, 'ZUSUZ', 'Ubezpieczenie wypadkowe - zleceniodawca', 0.0167, 0, 0, 0, 'FwZP', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-1', NULL, 'Ma', 1, '405', 0, 0, 0, NULL, 1, NULL, NULL, NULL, NULL),
(0, 'ZUSUZ', 'Fundusz Pracy - zleceniodawca', 0.0245, 0, 0, 0, 'FP', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-2', NULL, 'Ma', 1, '405', 0, 0, 0, NULL, 1, 4806, 55, 60, 36),
(0, 'ZUSUZ', 'FGŚP - zleceniodawca', 0.001, 0, 0, 0, 'FGSS', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-3', NULL, 'Ma', 1, '405', 0, 0, 0, NULL, 1, NULL, 55, 60, 36),
(0, 'ZUSREF', 'Zasiłek chorobowy - refundacja z ZUS', 1, 0, 0, 0, 'REFUND', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-1', NULL, 'Wn', 1, '231', 0, 0, 0, NULL, 1, NULL, NULL, NULL, NULL),
(0, 'REFRODZ', 'Zasiłek rodzinny - wypłacony', 1, 0, 0, 0, 'Zrodz', NULL, 'Orodz', 0, 0, 0, 0, NULL, NULL, 0, 0, '229-1', NULL, 'Wn', 1, '231', 0, 0, 1, NULL, 1, NULL, NULL, NULL, NULL),
(0, 'REFRODZ', 'Zasiłek rodzinny - refundacja z ZUS', 1, 0, 0, 0, 'REFUND', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-1', NULL, 'Wn', 1, '231', 0, 0, 0, NULL, 1, NULL, NULL, NULL, NULL),
(0, 'REFWYCH', 'Zasiłek wychowawczy - wypłacony', 1, 0, 0, 0, 'Zwych', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-1', NULL, 'Wn', 1, '231', 0, 0, 1, NULL, 1, NULL, NULL, NULL, NULL),
(0, 'REFWYCH', 'Zasiłek wychowawczy - refundacja z ZUS', 1, 0, 0, 0, 'REFUND', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-1', NULL, 'Wn', 1, '231', 0, 0, 0, NULL, 1, NULL, NULL, NULL, NULL),
(0, 'REFPIEL', 'Zasiłek pielęgnacyjny - wypłacony', 1, 0, 0, 0, 'Zpiel', NULL, 'Opiel', 0, 0, 0, 0, NULL, NULL, 0, 0, '229-1', NULL, 'Wn', 1, '231', 0, 0, 1, NULL, 1, NULL, NULL, NULL, NULL),
(0, 'REFPIEL', 'Zasiłek pielęgnacyjny - refundacja z ZUS', 1, 0, 0, 0, 'REFUND', NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, '229-1', NULL, 'Wn', 1, '231', 0, 0, 0, NULL, 1, NULL, NULL, NULL, NULL);

-- Income-tax types of 2026: the scale PD (12 % to 120 000 zł of the year's
-- income, 32 % above; the month crossing the threshold split at it) and
-- the flat types for contracts, R20 (costs 20 %) and R50 (costs 50 %), at
-- 12 %. Health insurance 9 %, neither deducted from the advance
-- (ProcUbZOdl 0) nor lowered to it (UbZOgr 0); base and advance rounded to
-- whole złoty. The youth relief (an employee who settles "P") exempts
-- revenue up to 85 528 zł a year received by the 26th birthday.
INSERT INTO SKLPOD (IDSkladnik, Dom, Symbol, Opis, PoleSPR, Ryczalt, ProcPodRycz, ProcKosztRycz,
                    Prog1, Proc1, Prog2, Proc2, Prog3, Proc3, Prog4, Proc4, Prog5, Proc5,
                    A1, A2, Rok, MCROK, Zaok, ZaokPod, ZaokWyn, Znak, CzyUbZ, ProcUbZ, A1uz, A2uz,
                    KontoPanal, Strona, CzyAP, AP, ZaokP, ProcUbZOdl, UbZOgr, ProgWMc, UlgaMlLimit, UlgaMlWiek) VALUES
(0, 1, 'PD', 'Podatek dochodowy wg skali', NULL, 0, 0, 0,
 120000, 0.12, 999999999, 0.32, 999999999, 0.32, 999999999, 0.32, 999999999, 0.32,
 '225', NULL, 2026, 0, 0, 1, 1, '-', 1, 0.09, '229-4', NULL, 0, 'Ma', 1, '231', 1, 0, 0, 1, 85528, 26),
(0, 0, 'R20', 'Podatek od umów - koszty 20%', 'Netto', 1, 0.12, 0.20,
 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
 '225', NULL, 2026, 0, 0, 1, 1, '-', 1, 0.09, '229-4', NULL, 0, 'Ma', 1, '231', 1, 0, 0, 0, 85528, 26),
(0, 0, 'R50', 'Podatek od umów - koszty 50%', 'Netto', 1, 0.12, 0.50,
 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
 '225', NULL, 2026, 0, 0, 1, 1, '-', 1, 0.09, '229-4', NULL, 0, 'Ma', 1, '231', 1, 0, 0, 0, 85528, 26);
