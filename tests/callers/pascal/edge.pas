{ Hands PrintValues the extreme value of each kind, held in Free Pascal
  variables of the widths the example uses, to show they cross intact.
    LD_RUN_PATH="P/lib" fpc -Fl"P/lib" -opascal-edge edge.pas }
program PascalEdge;

{$mode objfpc}{$H+}

type
  TVxBoolean = Int32;
  TVxByte = Byte;
  TVxInteger = SmallInt;
  TVxLong = Int32;
  TVxSingle = Single;
  TVxDouble = Double;

procedure PrintValues(ABoolean: TVxBoolean; AByte: TVxByte;
  AInteger: TVxInteger; ALong: TVxLong; ASingle: TVxSingle;
  ADouble: TVxDouble; AText: PChar); cdecl; external 'value_exchange';

var
  ABoolean: TVxBoolean = -1;  // any nonzero value is true
  AByte: TVxByte = 255;
  AInteger: TVxInteger = -1;
  ALong: TVxLong = -2147483648;
  ASingle: TVxSingle = -0.5;
  ADouble: TVxDouble = 1e20;
  AText: PChar = '';

begin
  PrintValues(ABoolean, AByte, AInteger, ALong, ASingle, ADouble, AText);
end.
