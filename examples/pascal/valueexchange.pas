{ The library's seven kinds and its two routines, as its header declares
  them, for main.pas and for any other program that uses this unit. }
unit ValueExchange;

{$mode objfpc}{$H+}

interface

const
  LibName = 'value_exchange';

type
  { Free Pascal's Boolean is 1 byte and its Integer 2 or 4 bytes by mode, so
    every kind is spelled by its fixed width. }
  TVxBoolean = Int32;  // zero is false
  TVxByte = Byte;
  TVxInteger = SmallInt;
  TVxLong = Int32;
  TVxSingle = Single;
  TVxDouble = Double;

procedure GetValues(out ABoolean: TVxBoolean; out AByte: TVxByte;
  out AInteger: TVxInteger; out ALong: TVxLong; out ASingle: TVxSingle;
  out ADouble: TVxDouble; AText: PChar); cdecl; external LibName;

procedure PrintValues(ABoolean: TVxBoolean; AByte: TVxByte;
  AInteger: TVxInteger; ALong: TVxLong; ASingle: TVxSingle;
  ADouble: TVxDouble; AText: PChar); cdecl; external LibName;

implementation

end.
